#include "platform/engine/model/ErrorRecord.h"

#include <algorithm>
#include <cassert>

namespace kanvo {

void ErrorRecord::applying(std::optional<uint64_t> number) {
  appliedRequest = number;
  appliedError.reset();
}

bool ErrorRecord::erred(uint64_t number, std::string_view request,
                        std::vector<Failure::Place> places) {
  assert(erredRequests.empty() || erredRequests.back().first < number);
  const bool applied = appliedRequest == number && !places.empty();
  if (applied) appliedError = Applied{std::string(request), places.front()};
  // Kept for the caret line under the request, until its pass is written.
  erredRequests.emplace_back(number, std::move(places));
  return applied;
}

std::vector<Failure::Place> ErrorRecord::placesOf(uint64_t number) const {
  // Requests err in the order they run, so the record is sorted by number: a pass of many
  // failing requests looks each one up in a handful of steps, not by a walk of all before it.
  const auto at =
      std::lower_bound(erredRequests.begin(), erredRequests.end(), number,
                       [](const auto& erred, uint64_t wanted) { return erred.first < wanted; });
  if (at == erredRequests.end() || at->first != number) return {};
  return at->second;
}

void ErrorRecord::forgetBefore(uint64_t number) {
  while (!erredRequests.empty() && erredRequests.front().first < number) erredRequests.pop_front();
}

std::optional<ErrorRecord::Applied> ErrorRecord::takeApplied() {
  return std::exchange(appliedError, std::nullopt);
}

} // namespace kanvo
