#pragma once

#include "core/List.h"
#include "core/String.h"

// QueueLogEnd remembers where one queue log ends, so that the administrator, which adds the
// log's lines one after another, puts each line there with an insert instead of walking the
// whole chain for it: the list keeps no tail of its own, and a pass of many lines would
// otherwise cost the square of its lines. The position is trusted only while the log is as
// this object left it: the same anchor, not shared, the same first element and nothing after
// the remembered last one. A log emptied, shared, detached, given another anchor or written
// at its end by anyone else is walked again from its head, as an append walks it. One write
// it cannot see: someone else emptying the log and refilling it between two of the
// administrator's additions in such a way that the new first element lands where the old one
// stood; the queue logs are the administrator's to write, and every program and application
// writer reads them only. It owns nothing: the log owns its elements.
class QueueLogEnd {
public:
  /// Adds a copy of \p line at the end of \p log, the same log on every call.
  void add(List<String>& log, const String& line);
  /// Forgets the position: the administrator has emptied the log.
  void forget();

private:
  [[nodiscard]] bool stillAt(const List<String>& log) const;

  const List<String>::Anch* anchor = nullptr;
  const ElemB* first = nullptr;
  ElemB* last = nullptr;
};
