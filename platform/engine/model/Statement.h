#pragma once

#include "core/Failure.h"
#include "platform/engine/model/Token.h"

#include <string>
#include <vector>

namespace kanvo {

/// One operation of a statement: [+]WORD {ARG}.
struct StatementItem {
  bool add = false;        ///< "+" before the word: add to what the operation holds
  std::string word;        ///< the operation
  std::vector<Token> args; ///< its arguments
  Failure::Place place;    ///< where its word ("+" included) stands in the statement
};

// Statement is one parsed statement of the engine's language: a sub-picture name with either
// a list of operations or one of the statement words (print, erase, clear, copy, unlink). It
// only holds what was written; the interpreter decides what it does to the picture.
struct Statement {
  enum class Kind { Items, Print, Erase, Clear, Copy, Unlink };
  Kind kind = Kind::Items;
  std::string name;
  /// The second sub-picture of copy and unlink.
  std::string other;
  /// Where the name and the second sub-picture stand in the statement.
  Failure::Place namePlace, otherPlace;
  std::vector<StatementItem> items;

  /// True for "NAME WORD" alone: it asks what the operation holds.
  [[nodiscard]] bool isQuery() const;
  /// The statement written out again on one line, without its ";".
  [[nodiscard]] std::string text() const;
};

} // namespace kanvo
