#pragma once

#include "core/LogFile.h"

#include <string>

namespace kanvo {

// EngineLog writes the engine's log file: every text as one line (a line break inside it
// becomes a blank), flushed at once, so that the file holds every line up to a crash. It keeps
// the last line for the canvas's status bar. The file is opened with the first line, in the
// working folder of that moment when its name is relative, and begins empty in every run. It
// shows nothing itself and knows nothing of the session log.
class EngineLog {
public:
  /// The log in the file \p path.
  explicit EngineLog(std::string path);

  /// Writes \p text as one line; that line.
  const std::string& write(const std::string& text);
  /// The last line written; "" before the first.
  [[nodiscard]] const std::string& lastLine() const { return last; }
  /// \p text on one line: every carriage return and line feed a blank.
  [[nodiscard]] static std::string oneLine(std::string text);

private:
  LogFile file;
  std::string last;
};

} // namespace kanvo
