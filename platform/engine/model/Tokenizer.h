#pragma once

#include "platform/engine/model/Failure.h"
#include "platform/engine/model/Token.h"

#include <string>
#include <string_view>
#include <vector>

namespace kanvo {

// Tokenizer cuts request texts: first into statements at every ";" outside double quotes, then
// a statement into words, quoted texts and commas. It knows nothing of what the words mean;
// the statement parser gives them their roles. Everything it cannot cut cleanly (an open
// quote, a line break inside a quoted text, a control character) is reported, never guessed.
class Tokenizer {
public:
  /// The statements of \p request, trimmed of blanks, tabs, CR and LF; empty ones skipped.
  [[nodiscard]] static std::vector<std::string> statements(std::string_view request);
  /// The tokens of one statement into \p out; what is wrong when it cannot be cut.
  [[nodiscard]] static Failure tokens(std::string_view statement, std::vector<Token>& out);
};

} // namespace kanvo
