#include "platform/engine/canvas/HistoryStore.h"

#include "core/Warning.h"
#include "platform/engine/canvas/RequestHistoryFile.h"

#include <utility>

namespace kanvo {

void HistoryStore::open(const std::string& file) {
  path = file;
  unsaved.clear();
  unread = !path.empty();
}

RequestHistory& HistoryStore::history() {
  readOnce();
  return requests;
}

void HistoryStore::readOnce() {
  if (!std::exchange(unread, false)) return;
  if (const Failure failed = RequestHistoryFile::read(path, requests)) {
    // Written, the file would lose the requests it holds: it is left alone for this run.
    trouble(Failure(failed.what() + "; it is left as it is and this run's requests are not kept"));
    path.clear();
  }
}

bool HistoryStore::applied(std::optional<std::string_view> sent) {
  readOnce();
  bool added = false;
  if (sent) {
    const std::string typed = RequestHistory::typedText(std::string(*sent));
    added = requests.add(typed);
    if (!typed.empty()) unsaved.push_back(typed);
  }
  if (path.empty() || unsaved.empty()) return added;
  const Failure failed = RequestHistoryFile::add(path, unsaved);
  // What could not be written is tried again with the next request.
  if (!failed) unsaved.clear();
  trouble(failed);
  return added;
}

void HistoryStore::trouble(const Failure& failed) {
  // Said once, to whoever started the program: the run goes on with the history it has.
  if (!failed || troubleTold) return;
  troubleTold = true;
  Warning() << failed.what();
}

} // namespace kanvo
