#pragma once

#include "core/Failure.h"
#include "platform/engine/model/RequestHistory.h"

#include <map>
#include <string>
#include <vector>

namespace kanvo {

// RequestHistoryFile keeps the request history between runs, in the file history of the
// program's state folder (StateFolder: $XDG_STATE_HOME/kanvo, or ~/.local/state/kanvo). It reads
// the file into a history at start and adds the requests of the run after each change, replacing
// the file in one step so that a run that ends half way leaves the last complete history. The
// file is a person's typed requests: it is made for its owner alone (0600, in a 0700 folder),
// and it must be a regular file of its own: a symbolic link, a file that cannot be read or one
// that is no regular file is refused with the reason and left alone, never written over. Two
// programs that add at once take turns, each adding after what the other wrote, so neither
// drops the other's requests. It decides nothing about what the history holds.
class RequestHistoryFile {
public:
  /// The file for the environment \p variables (XDG_STATE_HOME and HOME); "" when neither
  /// gives a folder.
  [[nodiscard]] static std::string location(const std::map<std::string, std::string>& variables);
  /// The file for this process's environment.
  [[nodiscard]] static std::string location();
  /// Reads the file at \p path into \p history; a file that is not there is an empty history.
  /// Fails with "cannot read the request history 'PATH': WHY" (the history is then untouched).
  [[nodiscard]] static Failure read(const std::string& path, RequestHistory& history);
  /// Adds \p requests after what the file at \p path holds now (the newest
  /// RequestHistory::capacity are kept), making its folder when it is missing. Fails with
  /// "cannot write the request history 'PATH': WHY", the file then left as it was.
  [[nodiscard]] static Failure add(const std::string& path,
                                   const std::vector<std::string>& requests);
};

} // namespace kanvo
