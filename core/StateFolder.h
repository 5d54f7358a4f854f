#pragma once

#include <string>

namespace kanvo {

// StateFolder is where the program keeps what it holds for a person between runs, as the base
// directory convention wants: $XDG_STATE_HOME/kanvo, or ~/.local/state/kanvo when that variable
// is unset, empty or not an absolute path (a relative one would depend on where the program
// started). It only works the name out: it makes no folder and reads nothing; the per-user
// working folder and the request history both start from it.
class StateFolder {
public:
  /// The folder for \p stateHome (XDG_STATE_HOME) and \p home (HOME), either of them null when
  /// unset; "" when neither gives an absolute path.
  [[nodiscard]] static std::string path(const char* stateHome, const char* home);
  /// The folder for this process's environment.
  [[nodiscard]] static std::string path();
};

} // namespace kanvo
