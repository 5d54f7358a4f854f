#include "platform/engine/model/RequestHistory.h"

#include <algorithm>
#include <cctype>

namespace kanvo {

namespace {

std::string lowered(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which plain char can yield for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

} // namespace

bool RequestHistory::add(const std::string& request) {
  cursor = kept.size();
  if (request.empty() || request.size() > longest || (!kept.empty() && kept.back() == request))
    return false;
  kept.push_back(request);
  if (kept.size() > capacity)
    kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(kept.size() - capacity));
  cursor = kept.size();
  return true;
}

std::string RequestHistory::fileText() const {
  std::string text;
  for (const std::string& request : kept) {
    for (char c : request) {
      // Backslashes are doubled so that a typed backslash followed by "n" is not read back as a
      // line break.
      if (c == '\\')
        text += "\\\\";
      else if (c == '\n')
        text += "\\n";
      else
        text += c;
    }
    text += '\n';
  }
  return text;
}

void RequestHistory::readFileText(std::string_view text) {
  // Read back, not applied: the watcher hears of none of these, whether or not each was kept.
  kept.clear();
  std::string request;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      const char escaped = text[++i];
      request += escaped == 'n' ? '\n' : escaped;
    } else if (c == '\n') {
      (void)add(request);
      request.clear();
    } else if (!(c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      request += c;
    }
  }
  // A last line without its line end (a file cut short) still counts.
  (void)add(request);
  cursor = kept.size();
}

std::string RequestHistory::previous(std::string_view shown) {
  if (kept.empty()) return "";
  if (cursor > 0) --cursor;
  // Right after an Apply the box still shows the newest request: a step back to the text it
  // shows already would seem to do nothing.
  if (kept[cursor] == shown && cursor > 0) --cursor;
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

size_t RequestHistory::typedOffset(const std::string& sent, size_t at) {
  at = std::min(at, sent.size());
  size_t typed = at;
  // Each "\r" that typedText drops before the offset moves it back by one: in "a\r\nb", offset 3
  // becomes 2.
  for (size_t i = 0; i < at; ++i)
    if (sent[i] == '\r' && i + 1 < sent.size() && sent[i + 1] == '\n') --typed;
  return typed;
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
