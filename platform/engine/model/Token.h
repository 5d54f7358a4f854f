#pragma once

#include <string>

namespace kanvo {

/// One token of a statement: a blank-separated word, a double-quoted text or a comma.
struct Token {
  enum class Kind { Word, Quoted, Comma };
  Kind kind = Kind::Word;
  /// The word, or the quoted text without its quotes.
  std::string text;

  /// The token as it is written in a request (a quoted text gets its quotes back).
  [[nodiscard]] std::string written() const {
    return kind == Kind::Quoted ? "\"" + text + "\"" : text;
  }
};

} // namespace kanvo
