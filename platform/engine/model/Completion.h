#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kanvo {

/// What completion offers at one place of a request text.
struct CompletionOffer {
  /// The part of the text an offer replaces: the word typed so far, up to the cursor (bytes).
  size_t from = 0;
  size_t to = 0;
  /// The words that may stand there and begin with what is typed.
  std::vector<std::string> words;
  /// The word the hint is about: the statement or operation word being typed, or the
  /// operation whose argument is being typed; "" when there is none.
  std::string topic;
};

// Completion knows what may be typed at a place of a request in the engine's language, from
// where it stands in its statement: a sub-picture name at the start of a statement, after
// "copy" and "unlink" and among the arguments of "link"; a statement or operation word after
// the name ("+WORD" when a "+" is typed), an operation word after a comma; the fixed words of
// an operation (colours, line styles, "on" and "off", ...) as its first argument. Inside a
// quoted text or a comment nothing is offered. It reads text only; the names are the caller's, and
// what is shown and taken is the request box's business.
class Completion {
public:
  /// What may stand at byte \p cursor of \p text, given the sub-pictures \p names.
  [[nodiscard]] static CompletionOffer at(std::string_view text, size_t cursor,
                                          const std::vector<std::string>& names);
  /// \p text with \p word in place of the offer's part, followed by a blank unless a blank or
  /// a comma is there already; \p cursor becomes the place after that blank (before the comma).
  [[nodiscard]] static std::string taken(std::string_view text, const CompletionOffer& offer,
                                         const std::string& word, size_t& cursor);
};

} // namespace kanvo
