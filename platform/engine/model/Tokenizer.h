#pragma once

#include "core/Failure.h"
#include "platform/engine/model/Token.h"

#include <string>
#include <string_view>
#include <vector>

namespace kanvo {

// Tokenizer cuts request texts: first into statements at every ";" outside double quotes, then
// a statement into words, quoted texts and commas. It knows nothing of what the words mean;
// the statement parser gives them their roles. A "#" where a statement would begin starts a
// comment that runs to the end of its line; a comment is no statement. Everything it cannot cut
// cleanly (an open quote, a line break inside a quoted text, a control character) is reported,
// never guessed.
class Tokenizer {
public:
  /// One statement of a request and where it begins in the request.
  struct Piece {
    std::string text;
    size_t at = 0;
  };

  /// The statements of \p request as statements() cuts them, each with its place.
  [[nodiscard]] static std::vector<Piece> pieces(std::string_view request);
  /// The comments of \p request ("#" to the end of its line), each with its place.
  [[nodiscard]] static std::vector<Piece> comments(std::string_view request);
  /// The statements of \p request, trimmed of blanks, tabs, CR and LF; empty ones skipped.
  [[nodiscard]] static std::vector<std::string> statements(std::string_view request);
  /// The tokens of one statement into \p out, each with its place in the statement; what is
  /// wrong, and where, when it cannot be cut.
  [[nodiscard]] static Failure tokens(std::string_view statement, std::vector<Token>& out);

private:
  /// Cuts \p request into its statements and its comments (either may be null).
  static void cut(std::string_view request, std::vector<Piece>* statements,
                  std::vector<Piece>* comments);
};

} // namespace kanvo
