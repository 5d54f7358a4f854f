#pragma once

#include "core/Failure.h"

#include <string>

namespace kanvo {

// StateFolder is where the program keeps what it holds for a person between runs, as the base
// directory convention wants: $XDG_STATE_HOME/kanvo, or ~/.local/state/kanvo when that variable
// is unset, empty or not an absolute path (a relative one would depend on where the program
// started). It works the name out, and makes the folder when asked to, for its owner alone: what
// it holds (typed requests, logs) is nobody else's to read. The per-user working folder and the
// request history both start from it.
class StateFolder {
public:
  /// The folder for \p stateHome (XDG_STATE_HOME) and \p home (HOME), either of them null when
  /// unset; "" when neither gives an absolute path.
  [[nodiscard]] static std::string path(const char* stateHome, const char* home);
  /// The folder for this process's environment.
  [[nodiscard]] static std::string path();
  /// Makes \p folder (and the folders above it) when it is missing; the folder itself is made
  /// 0700, one already there is left as it is. Fails with the reason.
  [[nodiscard]] static Failure make(const std::string& folder);
};

} // namespace kanvo
