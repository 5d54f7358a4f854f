/*
 * Packs texts into separately allocated blocks, so a new block never moves texts already kept.
 * Only the last block is written to; older ones go from the front as entry numbers pass.
 */
#include "platform/engine/model/TextBlocks.h"

#include <algorithm>
#include <cstring>

namespace kanvo {

namespace {
constexpr size_t blockSize = 64 * 1024;
}

const char* TextBlocks::keep(std::string_view text, uint64_t number) {
  if (text.empty()) return nullptr;
  if (text.size() > left) {
    // A text longer than a block gets a block of its own size.
    const size_t size = std::max(blockSize, text.size());
    blocks.push_back({std::make_unique_for_overwrite<char[]>(size), size, 0});
    total += size;
    next = blocks.back().bytes.get();
    left = size;
  }
  std::memcpy(next, text.data(), text.size());
  const char* kept = next;
  next += text.size();
  left -= text.size();
  blocks.back().endNumber = number + 1;
  return kept;
}

void TextBlocks::forgetBefore(uint64_t number) {
  while (blocks.size() > 1 && blocks.front().endNumber <= number) {
    total -= blocks.front().size;
    blocks.pop_front();
  }
  // A last block still holding a text of entry number or later must not be rewound, or that text
  // would be overwritten.
  if (blocks.empty() || blocks.back().endNumber > number) return;
  next = blocks.back().bytes.get();
  left = blocks.back().size;
}

void TextBlocks::clear() {
  blocks.clear();
  total = 0;
  next = nullptr;
  left = 0;
}

uint64_t TextBlocks::keepingAtMost(size_t bytes) const {
  uint64_t from = 0;
  size_t remaining = total;
  // With three blocks of 64 KB and a limit of 100 KB, the total falls to 128, then 64, and the
  // second block's endNumber is returned.
  for (size_t i = 0; i + 1 < blocks.size() && remaining > bytes; ++i) {
    from = blocks[i].endNumber;
    remaining -= blocks[i].size;
  }
  return from;
}

} // namespace kanvo
