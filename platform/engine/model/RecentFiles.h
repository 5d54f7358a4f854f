#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kanvo {

// RecentFiles keeps the files a person opened or saved last, newest first, each once, at most
// \c capacity of them; and writes them as the text of a file (one path a line) and reads them
// back from one, so that a later run offers them again. It opens no file itself.
class RecentFiles {
public:
  static constexpr size_t capacity = 10;

  /// \p path was used: it goes first (from wherever it stood).
  void add(const std::string& path);
  /// \p path is no longer offered (it could not be opened).
  void remove(const std::string& path);
  /// The files, newest first.
  [[nodiscard]] const std::vector<std::string>& entries() const { return kept; }
  /// The files as their file holds them: one a line, newest first.
  [[nodiscard]] std::string fileText() const;
  /// Takes the files of a file's \p text in place of those kept; empty lines are skipped.
  void readFileText(std::string_view text);

private:
  std::vector<std::string> kept;
};

} // namespace kanvo
