#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kanvo {

/// One request of a script: its text and the line of the script it stands on (0 = the first).
struct ScriptRequest {
  std::string text;
  size_t line = 0;
  bool operator==(const ScriptRequest&) const = default;
};

// ScriptRequests cuts the text of a script, or of a part of one, into the requests a run sends:
// one a line, as opening the script queues them, without the lines that hold no statement
// (blank lines, comments) and without the line break. It knows nothing of the header line: the
// caller gives the text after it.
class ScriptRequests {
public:
  /// The requests of \p text, whose first line is line \p firstLine of the script.
  [[nodiscard]] static std::vector<ScriptRequest> of(std::string_view text, size_t firstLine);
};

} // namespace kanvo
