/*
 * Splits script text at line breaks and keeps, with its line number, each line in which Tokenizer
 * finds a piece.
 */
#include "platform/engine/model/ScriptRequests.h"

#include "platform/engine/model/Tokenizer.h"

namespace kanvo {

std::vector<ScriptRequest> ScriptRequests::of(std::string_view text, size_t firstLine) {
  std::vector<ScriptRequest> out;
  size_t line = firstLine;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view request = text.substr(start, end - start);
    if (!request.empty() && request.back() == '\r') request.remove_suffix(1);
    if (!Tokenizer::pieces(request).empty()) out.push_back({std::string(request), line});
    start = end + 1;
    // Skipped lines count as well, so later requests keep their own line in the script.
    ++line;
  }
  return out;
}

} // namespace kanvo
