#pragma once

#include "core/Failure.h"
#include "platform/engine/model/RequestHistory.h"

#include <map>
#include <string>

namespace kanvo {

// RequestHistoryFile keeps the request history between runs, in the file history of the
// program's state folder (StateFolder: $XDG_STATE_HOME/kanvo, or ~/.local/state/kanvo). It reads
// the file into a history at start and writes the history back after each change, replacing the
// file in one step so that a run that ends half way leaves the last complete history. It decides
// nothing about what the history holds.
class RequestHistoryFile {
public:
  /// The file for the environment \p variables (XDG_STATE_HOME and HOME); "" when neither
  /// gives a folder.
  [[nodiscard]] static std::string location(const std::map<std::string, std::string>& variables);
  /// The file for this process's environment.
  [[nodiscard]] static std::string location();
  /// Reads the file at \p path into \p history; a file that is not there is an empty history.
  [[nodiscard]] static Failure read(const std::string& path, RequestHistory& history);
  /// Writes \p history to \p path, making its folder (for this user only) when it is missing.
  [[nodiscard]] static Failure write(const std::string& path, const RequestHistory& history);
};

} // namespace kanvo
