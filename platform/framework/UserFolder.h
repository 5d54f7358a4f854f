#pragma once

#include <string>

namespace kanvo {

// UserFolder is the program's own per-user folder, $XDG_STATE_HOME/kanvo (~/.local/state/kanvo
// when the variable is unset, empty or not an absolute path, as the base directory convention
// wants). Started from a desktop menu the working folder is the home folder; entering this one
// instead keeps the logs out of it. It only makes the folder and moves there: what the program
// reads is found as ever, the folder it started in among the places.
class UserFolder {
public:
  /// The folder for \p stateHome (XDG_STATE_HOME) and \p home (HOME), either of them null when
  /// unset; "" when neither gives an absolute path.
  [[nodiscard]] static std::string path(const char* stateHome, const char* home);
  /// Makes the folder of the environment when missing and makes it the working folder. When
  /// that cannot be done one line on the standard error stream says so, and the program runs
  /// on where it is; false then.
  static bool enter();
};

} // namespace kanvo
