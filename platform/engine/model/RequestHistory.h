#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kanvo {

// RequestHistory keeps the requests applied in the Client Manager during one run, oldest first,
// with no request twice in a row, and a cursor for stepping back and forth through them as a
// console's history does: stepping back from the newest walks towards the oldest, stepping past
// the newest gives the empty text (a fresh line). Adding a request puts the cursor after the
// newest again. One watcher may be told of every request added. It stores texts as the person
// typed them; it applies nothing.
class RequestHistory {
public:
  /// Adds \p request unless it is empty or the same as the newest one.
  void add(const std::string& request);
  /// Calls \p call after each request added; an empty one ends the watching.
  void whenAdded(std::function<void()> call) { added = std::move(call); }
  /// The request before the cursor's; the oldest stays the oldest. Empty when there is none.
  [[nodiscard]] std::string previous();
  /// The request after the cursor's; past the newest the empty text.
  [[nodiscard]] std::string next();
  /// Every request, oldest first.
  [[nodiscard]] const std::vector<std::string>& entries() const { return kept; }
  /// The requests containing \p part (case-insensitive), oldest first; all for an empty part.
  [[nodiscard]] std::vector<std::string> matching(const std::string& part) const;
  /// The request a person typed for a request text the dialog sent: its one closing ";" gone
  /// and its line breaks as typed.
  [[nodiscard]] static std::string typedText(const std::string& sent);

private:
  std::vector<std::string> kept;
  size_t cursor = 0; ///< kept.size() is the fresh line after the newest
  std::function<void()> added;
};

} // namespace kanvo
