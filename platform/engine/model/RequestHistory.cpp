#include "platform/engine/model/RequestHistory.h"

#include <algorithm>
#include <cctype>

namespace kanvo {

namespace {

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

} // namespace

void RequestHistory::add(const std::string& request) {
  cursor = kept.size();
  if (request.empty() || (!kept.empty() && kept.back() == request)) return;
  kept.push_back(request);
  cursor = kept.size();
  if (added) added();
}

std::string RequestHistory::previous() {
  if (kept.empty()) return "";
  if (cursor > 0) --cursor;
  return kept[cursor];
}

std::string RequestHistory::next() {
  if (cursor < kept.size()) ++cursor;
  return cursor < kept.size() ? kept[cursor] : "";
}

std::vector<std::string> RequestHistory::matching(const std::string& part) const {
  const std::string wanted = lowered(part);
  std::vector<std::string> found;
  for (const std::string& request : kept)
    if (lowered(request).find(wanted) != std::string::npos) found.push_back(request);
  return found;
}

std::string RequestHistory::typedText(const std::string& sent) {
  std::string text = sent;
  if (!text.empty() && text.back() == ';') text.pop_back();
  // The edit box hands its text out with "\r\n" line breaks; a person typed plain ones.
  std::string typed;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) typed += text[i];
  return typed;
}

} // namespace kanvo
