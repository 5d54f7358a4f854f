#pragma once

#include "core/List.h"
#include "core/String.h"

// QueueLogEnd remembers where one queue log ends, so that the administrator, which adds the
// log's lines one after another, puts each line there with an insert instead of walking the
// whole chain for it: the list keeps no tail of its own, and a pass of many lines would
// otherwise cost the square of its lines. The position is trusted only while the log is as
// this object left it: the same anchor, not shared, and the same stamp, which the anchor
// changes at every change of its chain to a number never handed out before (see
// ElemB::freshStamp). So whatever anyone else does to the log through the list's operations
// (empties it, refills it, assigns another list to it, shares it) makes the next addition walk
// the log again from its head, as an append walks it, however the freed memory was reused. It
// owns nothing: the log owns its elements.
class QueueLogEnd {
public:
  /// Adds a copy of \p line at the end of \p log, the same log on every call.
  void add(List<String>& log, const String& line);
  /// Forgets the position: the administrator has emptied the log.
  void forget();

private:
  [[nodiscard]] bool stillAt(const List<String>& log) const;

  const List<String>::Anch* anchor = nullptr;
  std::uint64_t stamp = 0; ///< the anchor's stamp right after this object's last addition
  ElemB* last = nullptr;
};
