#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

namespace kanvo {

// TextBlocks keeps texts packed one after another in large blocks, so that keeping a text
// copies its bytes and allocates nothing of its own. Each text belongs to a numbered entry of
// its owner (a queue, a log), numbers only growing; the owner lets go of its oldest entries by
// number, and a block is freed once it holds only texts let go. It does not know where its
// texts are used; the owner keeps the pointers and lengths.
class TextBlocks {
public:
  /// A copy of \p text for entry \p number (null for an empty text): valid until let go.
  const char* keep(std::string_view text, uint64_t number);
  /// Lets go of the texts of the entries before \p number. With none left, the last block is
  /// filled again from its start.
  void forgetBefore(uint64_t number);
  /// Lets go of every text.
  void clear();
  /// The bytes of all blocks.
  [[nodiscard]] size_t bytes() const { return total; }
  /// The smallest entry number such that letting go of every entry before it frees whole
  /// blocks (the one being filled aside) down to \p bytes or below.
  [[nodiscard]] uint64_t keepingAtMost(size_t bytes) const;

private:
  struct Block {
    std::unique_ptr<char[]> bytes;
    size_t size;
    uint64_t endNumber; ///< one past the number of the last entry whose text is here
  };

  std::deque<Block> blocks;
  size_t total = 0;
  char* next = nullptr;
  size_t left = 0;
};

} // namespace kanvo
