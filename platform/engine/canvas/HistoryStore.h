#pragma once

#include "core/Failure.h"
#include "platform/engine/model/RequestHistory.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanvo {

// HistoryStore keeps the requests applied in the Client Manager in a history file between
// runs: once opened, it reads the file into the run's history when the history is first
// needed (not at start-up, where most runs never step back through it), and adds every request
// applied to the file (after whatever another program added meanwhile). Trouble with the file is
// said once, to whoever started the program, and the run goes on with the history it has; a file
// that could not be read is never written, so its requests are not lost to this run's. Before it is
// opened it keeps this run's requests only. Where the file lies is RequestHistoryFile's to say.
class HistoryStore {
public:
  /// Keeps the history in the file \p path from now on ("" keeps it in this run only); what
  /// the file holds is read when the history is first needed.
  void open(const std::string& path);
  /// A request was applied: \p sent, the text the Client Manager sent (none when it is not
  /// known any more), enters the history as typed; the file is written again. True when the
  /// history took it (it was neither empty nor the newest one again).
  bool applied(std::optional<std::string_view> sent);
  /// The requests of the run, for stepping through them.
  [[nodiscard]] RequestHistory& history();

private:
  void readOnce();
  void trouble(const Failure& failed);

  RequestHistory requests;
  std::vector<std::string> unsaved; ///< applied but not in the file yet
  std::string path;
  bool unread = false; ///< the file is open but not read yet
  bool troubleTold = false;
};

} // namespace kanvo
