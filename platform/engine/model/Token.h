#pragma once

#include <cstddef>
#include <string>

namespace kanvo {

/// One token of a statement: a blank-separated word, a double-quoted text or a comma.
struct Token {
  enum class Kind { Word, Quoted, Comma };
  Kind kind = Kind::Word;
  /// The word, or the quoted text without its quotes.
  std::string text;
  /// Where it is written in its statement: first byte and length (quotes included).
  size_t at = 0;
  size_t length = 0;

  /// The token as it is written in a request (a quoted text gets its quotes back).
  [[nodiscard]] std::string written() const {
    return kind == Kind::Quoted ? "\"" + text + "\"" : text;
  }
};

} // namespace kanvo
