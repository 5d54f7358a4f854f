#pragma once

#include "core/Failure.h"
#include "platform/engine/model/RequestHistory.h"

#include <optional>
#include <string>
#include <string_view>

namespace kanvo {

// HistoryStore keeps the requests applied in the Client Manager in a history file between
// runs: once opened, it reads the file into the run's history and writes the history back
// after every request applied. Trouble with the file is said once, to whoever started the
// program, and the run goes on with the history it has. Before it is opened it keeps this
// run's requests only. Where the file lies is RequestHistoryFile's to say.
class HistoryStore {
public:
  /// Keeps the history in the file \p path from now on ("" keeps it in this run only) and
  /// reads what the file holds.
  void open(const std::string& path);
  /// A request was applied: \p sent, the text the Client Manager sent (none when it is not
  /// known any more), enters the history as typed; the file is written again. True when the
  /// history took it (it was neither empty nor the newest one again).
  bool applied(std::optional<std::string_view> sent);
  /// The requests of the run, for stepping through them.
  [[nodiscard]] RequestHistory& history() { return requests; }

private:
  void trouble(const Failure& failed);

  RequestHistory requests;
  std::string path;
  bool troubleTold = false;
};

} // namespace kanvo
