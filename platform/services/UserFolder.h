#pragma once

#include <string>

namespace kanvo {

// UserFolder is the program's own per-user folder, its state folder (StateFolder:
// $XDG_STATE_HOME/kanvo, or ~/.local/state/kanvo). Started from a desktop menu the working
// folder is the home folder; entering this one instead keeps the logs out of it. It only makes the
// folder and moves there: what the program reads is found as ever, the folder it started in among
// the places.
class UserFolder {
public:
  /// Makes the folder of the environment when missing and makes it the working folder. When
  /// that cannot be done one line on the standard error stream says so, and the program runs
  /// on where it is; false then.
  static bool enter();
};

} // namespace kanvo
