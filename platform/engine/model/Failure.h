#pragma once

#include <optional>
#include <string>
#include <utility>

// Failure is what a step of the engine that can go wrong returns: nothing when it went right,
// or the text that says what is wrong. The type is [[nodiscard]], so the compiler refuses a
// caller that drops a failure without looking at it. It carries no result of the step: a step
// that produces something hands it out through a parameter and returns its Failure.
class [[nodiscard]] Failure {
public:
  /// No failure: the step went right.
  Failure() = default;
  /// The step went wrong for the reason \p what.
  explicit Failure(std::string what) : reason(std::move(what)) {}

  /// True when the step went wrong.
  [[nodiscard]] explicit operator bool() const { return reason.has_value(); }
  /// What is wrong; "" when nothing is.
  [[nodiscard]] const std::string& what() const {
    static const std::string nothing;
    return reason ? *reason : nothing;
  }

private:
  std::optional<std::string> reason;
};
