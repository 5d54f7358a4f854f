#include "platform/engine/canvas/HistoryStore.h"

#include "core/Warning.h"
#include "platform/engine/canvas/RequestHistoryFile.h"

namespace kanvo {

void HistoryStore::open(const std::string& file) {
  path = file;
  if (!path.empty()) trouble(RequestHistoryFile::read(path, requests));
}

bool HistoryStore::applied(std::optional<std::string_view> sent) {
  const bool added = sent && requests.add(RequestHistory::typedText(std::string(*sent)));
  if (!path.empty()) trouble(RequestHistoryFile::write(path, requests));
  return added;
}

void HistoryStore::trouble(const Failure& failed) {
  // Said once, to whoever started the program: the run goes on with the history it has.
  if (!failed || troubleTold) return;
  troubleTold = true;
  Warning() << failed.what();
}

} // namespace kanvo
