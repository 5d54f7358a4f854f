#include "core/List.h"

#include <atomic>

// One counter for the whole run: the program exports this function, so a module's lists take
// their stamps from the same sequence as the program's and no two anchors ever share one.
std::uint64_t ElemB::freshStamp() {
  static std::atomic<std::uint64_t> issued{0};
  return issued.fetch_add(1, std::memory_order_relaxed) + 1;
}
