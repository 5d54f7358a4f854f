#pragma once

#include "core/Failure.h"
#include "platform/engine/model/Statement.h"

#include <string>
#include <string_view>
#include <vector>

namespace kanvo {

// StatementParser turns the text of one statement into a Statement: NAME ITEM {, ITEM} with
// ITEM = [+]WORD {ARG}, or NAME followed by a statement word. It checks the shape only (a name
// first, no empty item, the right number of words for the statement words); whether an
// operation exists and its arguments fit is the interpreter's business.
class StatementParser {
public:
  /// Parses \p text (no ";") into \p out; what is wrong when it is malformed.
  [[nodiscard]] static Failure parse(std::string_view text, Statement& out);
  /// The statement words that may follow a name instead of operations, in the table's order.
  [[nodiscard]] static std::vector<std::string> statementWords();
  /// True when statement word \p word takes a second sub-picture name (copy, unlink).
  [[nodiscard]] static bool takesOther(const std::string& word);
};

} // namespace kanvo
