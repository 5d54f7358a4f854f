#include "platform/engine/model/ErrorRecord.h"

namespace kanvo {

void ErrorRecord::applying(std::optional<uint64_t> number) {
  appliedRequest = number;
  appliedError.reset();
}

bool ErrorRecord::erred(uint64_t number, std::string_view request,
                        std::vector<Failure::Place> places) {
  const bool applied = appliedRequest == number && !places.empty();
  if (applied) appliedError = Applied{std::string(request), places.front()};
  // Kept for the caret line under the request, until its pass is written.
  erredRequests.emplace_back(number, std::move(places));
  return applied;
}

std::vector<Failure::Place> ErrorRecord::placesOf(uint64_t number) const {
  for (const auto& [erred, places] : erredRequests)
    if (erred == number) return places;
  return {};
}

void ErrorRecord::forgetBefore(uint64_t number) {
  while (!erredRequests.empty() && erredRequests.front().first < number) erredRequests.pop_front();
}

std::optional<ErrorRecord::Applied> ErrorRecord::takeApplied() {
  return std::exchange(appliedError, std::nullopt);
}

} // namespace kanvo
