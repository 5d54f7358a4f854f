#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kanvo {

// Failure is what a step of the program that can go wrong with a reason returns (the one
// convention for it, in every room): nothing when it went right, or the text that says what is
// wrong. The type is [[nodiscard]], so the compiler refuses a caller that drops a failure
// without looking at it. It carries no result of the step: a step that produces something hands
// it out through a parameter and returns its Failure. A step that reads a text may say where in
// it the wrong part stands (its place), so that a person is shown the spot and not only the
// reason.
class [[nodiscard]] Failure {
public:
  /// Where the wrong part of a text stands: its first byte and its length in bytes.
  struct Place {
    size_t at = 0;
    size_t length = 0;
    bool operator==(const Place&) const = default;
  };

  /// No failure: the step went right.
  Failure() = default;
  /// The step went wrong for the reason \p what.
  explicit Failure(std::string what) : reason(std::move(what)) {}
  /// The step went wrong for the reason \p what, at \p where of the text it read (if known).
  Failure(std::string what, std::optional<Place> where) : reason(std::move(what)), where(where) {}

  /// True when the step went wrong.
  [[nodiscard]] explicit operator bool() const { return reason.has_value(); }
  /// \p text as a failure names it: between single quotes, on one line (control characters
  /// become blanks) and no longer than 80 characters, "..." marking where it was cut. Results
  /// are listed in the dialog, and garbage input can be long or hold line breaks.
  [[nodiscard]] static std::string quoted(std::string_view text) {
    constexpr size_t longest = 80;
    std::string out = "'";
    for (char c : text) {
      if (out.size() == longest + 1) return out + "...'";
      out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out + "'";
  }
  /// Where the wrong part stands in the text the step read, when it says.
  [[nodiscard]] const std::optional<Place>& place() const { return where; }
  /// The same failure, at \p fallback when it has no place of its own.
  [[nodiscard]] Failure placedAt(Place fallback) const {
    return Failure(what(), where ? *where : fallback);
  }
  /// The same failure with its place moved by \p offset: the text the step read begins there
  /// in a larger one.
  [[nodiscard]] Failure shiftedBy(size_t offset) const {
    if (!where) return *this;
    return Failure(what(), Place{where->at + offset, where->length});
  }
  /// The same failure told after \p context ("cannot record into 'a.events': " and then what
  /// is wrong); no failure stays none. The place still points into the text the step read.
  [[nodiscard]] Failure prefixed(std::string_view context) const {
    if (!reason) return {};
    return Failure(std::string(context) + *reason, where);
  }
  /// What is wrong; "" when nothing is.
  [[nodiscard]] const std::string& what() const {
    static const std::string nothing;
    return reason ? *reason : nothing;
  }

private:
  std::optional<std::string> reason;
  std::optional<Place> where;
};

} // namespace kanvo
