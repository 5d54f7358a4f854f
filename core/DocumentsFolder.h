#pragma once

#include <string>
#include <string_view>

namespace kanvo {

// DocumentsFolder is the user's documents folder as the desktop names it: the line
// XDG_DOCUMENTS_DIR="$HOME/Documents" of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/...), its
// "$HOME" taken from the environment, else ~/Documents. A folder that is not there gives the
// home folder instead. It reads; it makes no folder.
class DocumentsFolder {
public:
  /// The folder that \p userDirs (the text of a user-dirs.dirs file) names for \p home, or
  /// \p home/Documents when it names none; "" without an absolute \p home.
  [[nodiscard]] static std::string named(std::string_view userDirs, const char* home);
  /// The folder for this process's environment, the home folder when it does not exist.
  [[nodiscard]] static std::string path();
};

} // namespace kanvo
