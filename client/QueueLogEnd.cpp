#include "client/QueueLogEnd.h"

#include <utility>

void QueueLogEnd::add(List<String>& log, const String& line) {
  if (stillAt(log)) {
    // A reading position needs no detach: the log is not shared (stillAt says so).
    List<String>::Iter at(std::as_const(log));
    at.prev = last;
    at.cur = nullptr;
    log.insert(at, line);
    last = at.prev;
    stamp = anchor->stamp;
    return;
  }
  // As an append: detach, walk to the end, insert there.
  List<String>::Iter at(log);
  while (at.cur != nullptr) at.advance();
  log.insert(at, line);
  anchor = log.anch;
  stamp = anchor->stamp;
  last = at.prev;
}

void QueueLogEnd::forget() {
  anchor = nullptr;
  stamp = 0;
  last = nullptr;
}

bool QueueLogEnd::stillAt(const List<String>& log) const {
  // An anchor at the remembered address may be another one: its stamp tells (see the class).
  return anchor != nullptr && log.anch == anchor && anchor->count == 1 && anchor->stamp == stamp;
}
