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
    return;
  }
  // As an append: detach, walk to the end, insert there.
  List<String>::Iter at(log);
  while (at.cur != nullptr) at.advance();
  log.insert(at, line);
  anchor = log.anch;
  first = log.anch->nextLink;
  last = at.prev;
}

void QueueLogEnd::forget() {
  anchor = nullptr;
  first = nullptr;
  last = nullptr;
}

bool QueueLogEnd::stillAt(const List<String>& log) const {
  if (anchor == nullptr || log.anch != anchor || anchor->count != 1) return false;
  // The same first element: the remembered last one is still in the chain (see the class).
  return anchor->nextLink == first && last->nextLink == nullptr;
}
