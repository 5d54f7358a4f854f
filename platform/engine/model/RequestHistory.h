#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kanvo {

// RequestHistory keeps the requests applied in the Client Manager during one run, oldest first,
// with no request twice in a row, and a cursor for stepping back and forth through them as a
// console's history does: stepping back from the newest walks towards the oldest, stepping past
// the newest gives the empty text (a fresh line). Adding a request puts the cursor after the
// newest again. It stores texts as the person
// typed them; it applies nothing. It keeps at most \c capacity requests, forgetting the oldest,
// and writes them as the text of a history file (one request a line) and reads them back from
// one, so that a later run starts with them.
class RequestHistory {
public:
  /// The most requests kept; the oldest go first.
  static constexpr size_t capacity = 500;
  /// The longest request kept (64 KiB): a longer one is applied but not kept, so that the
  /// history and its file stay small whatever is typed.
  static constexpr size_t longest = size_t{64} << 10;

  /// Adds \p request unless it is empty, longer than \c longest or the same as the newest one;
  /// true when it was added.
  bool add(const std::string& request);
  /// The request before the cursor's, or the one before that when it is \p shown (the text
  /// the box holds already); the oldest stays the oldest. Empty when there is none.
  [[nodiscard]] std::string previous(std::string_view shown = {});
  /// The request after the cursor's; past the newest the empty text.
  [[nodiscard]] std::string next();
  /// Every request, oldest first.
  [[nodiscard]] const std::vector<std::string>& entries() const { return kept; }
  /// The requests containing \p part (case-insensitive), oldest first; all for an empty part.
  [[nodiscard]] std::vector<std::string> matching(const std::string& part) const;
  /// The requests as a history file holds them: one a line, oldest first, a line break inside
  /// a request written "\\n" and a backslash "\\\\".
  [[nodiscard]] std::string fileText() const;
  /// Takes the requests of a history file's \p text in place of those kept (the newest
  /// \c capacity of them); the cursor is after the newest. Empty lines are skipped.
  void readFileText(std::string_view text);
  /// The request a person typed for a request text the dialog sent: its one closing ";" gone
  /// and its line breaks as typed.
  [[nodiscard]] static std::string typedText(const std::string& sent);
  /// Where byte \p at of the \p sent text stands in its typedText().
  [[nodiscard]] static size_t typedOffset(const std::string& sent, size_t at);

private:
  std::vector<std::string> kept;
  size_t cursor = 0; ///< kept.size() is the fresh line after the newest
};

} // namespace kanvo
