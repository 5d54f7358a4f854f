#pragma once

#include "core/Failure.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kanvo {

// ErrorRecord keeps where the requests that went wrong went wrong, by their numbers in the
// run: for each such request whose pass the session log has not written yet, the places of
// its errors (for the caret line under it); and for the request the Client Manager applied,
// its text and where its first error stands, until the Client Manager has been pointed there.
// It runs no request and tells no one: the engine asks it.
class ErrorRecord {
public:
  /// The error of the request the Client Manager applied.
  struct Applied {
    std::string request;
    Failure::Place place;
  };

  /// Request number \p number is the one the Client Manager applies (none: it applies none);
  /// an error of the one applied before that was not taken yet is forgotten.
  void applying(std::optional<uint64_t> number);
  /// Request number \p number, of text \p request, went wrong at \p places (not empty). True
  /// when it is the applied request: its first error now waits to be taken.
  [[nodiscard]] bool erred(uint64_t number, std::string_view request,
                           std::vector<Failure::Place> places);
  /// Where the errors of request number \p number stand; none when it had none or they were
  /// let go.
  [[nodiscard]] std::vector<Failure::Place> placesOf(uint64_t number) const;
  /// Lets go of the places of the requests before number \p number.
  void forgetBefore(uint64_t number);
  /// The applied request's first error, once; none when it had none or it was taken.
  [[nodiscard]] std::optional<Applied> takeApplied();

private:
  /// Oldest first.
  std::deque<std::pair<uint64_t, std::vector<Failure::Place>>> erredRequests;
  std::optional<uint64_t> appliedRequest;
  std::optional<Applied> appliedError;
};

} // namespace kanvo
