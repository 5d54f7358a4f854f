#include "platform/engine/model/RequestQueue.h"

#include <algorithm>
#include <cstring>

namespace kanvo {

namespace {
constexpr size_t blockSize = 64 * 1024;
}

void RequestQueue::push(std::string_view text) {
  if (blocks.empty() || text.size() > blockLeft) {
    // A request longer than a block gets a block of its own size.
    const size_t size = std::max(blockSize, text.size());
    blocks.push_back({std::make_unique_for_overwrite<char[]>(size), size, 0});
    blockNext = blocks.back().bytes.get();
    blockLeft = size;
  }
  if (!text.empty()) std::memcpy(blockNext, text.data(), text.size());
  entries.push_back({blockNext, text.size()});
  blockNext += text.size();
  blockLeft -= text.size();
  blocks.back().endNumber = queued();
}

std::string_view RequestQueue::take() { return text(nextToRun++); }

std::string_view RequestQueue::text(uint64_t number) const {
  const Entry& entry = entries[static_cast<size_t>(number - firstKept)];
  return {entry.text, entry.length};
}

void RequestQueue::forgetBefore(uint64_t number) {
  const uint64_t end = std::min(number, nextToRun);
  while (firstKept < end) {
    entries.pop_front();
    ++firstKept;
  }
  while (blocks.size() > 1 && blocks.front().endNumber <= firstKept) blocks.pop_front();
  if (entries.empty() && !blocks.empty()) {
    // Nothing is kept: the last block is filled again from its start.
    blockNext = blocks.back().bytes.get();
    blockLeft = blocks.back().size;
  }
}

} // namespace kanvo
