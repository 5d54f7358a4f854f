/*
 * Finds a request by its distance from the oldest one kept, so numbers stay valid while the front
 * is dropped.
 */
#include "platform/engine/model/RequestQueue.h"

#include <algorithm>

namespace kanvo {

void RequestQueue::push(std::string_view text) {
  entries.push_back({texts.keep(text, queued()), text.size()});
}

std::string_view RequestQueue::take() { return text(nextToRun++); }

std::string_view RequestQueue::text(uint64_t number) const {
  const Entry& entry = entries[static_cast<size_t>(number - firstKept)];
  return {entry.text, entry.length};
}

void RequestQueue::forgetBefore(uint64_t number) {
  // A request that has not run is kept even when the caller names a later number.
  const uint64_t end = std::min(number, nextToRun);
  while (firstKept < end) {
    entries.pop_front();
    ++firstKept;
  }
  texts.forgetBefore(firstKept);
}

} // namespace kanvo
