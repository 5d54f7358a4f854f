#pragma once

#include "platform/engine/model/TextBlocks.h"

#include <cstdint>
#include <deque>
#include <string_view>

namespace kanvo {

// RequestQueue holds the requests queued to the engine, in order, from the moment they are
// queued until they have run and their pass has been written to the session log, whichever
// comes last. Their texts are packed into large blocks, so queuing a request copies its bytes
// and allocates nothing of its own (the client's interface lends the engine each request; a
// copy of its own per request would double the heap work of opening a script). Each request
// keeps its number in the run: the first one queued is 0. It neither runs nor writes them.
class RequestQueue {
public:
  /// Queues a copy of \p text.
  void push(std::string_view text);
  /// True while a queued request has not run.
  [[nodiscard]] bool waiting() const { return nextToRun < queued(); }
  /// The next request that has not run, now counted as run. Its text stays valid until
  /// forgetBefore lets it go.
  [[nodiscard]] std::string_view take();
  /// The number of the request take() gives next.
  [[nodiscard]] uint64_t nextNumber() const { return nextToRun; }
  /// True when request number \p number is queued and not let go.
  [[nodiscard]] bool kept(uint64_t number) const {
    return number >= firstKept && number < queued();
  }
  /// The text of request number \p number, which must be kept.
  [[nodiscard]] std::string_view text(uint64_t number) const;
  /// The number the next request queued will have.
  [[nodiscard]] uint64_t queued() const { return firstKept + entries.size(); }
  /// Lets go of the requests before number \p number that have run.
  void forgetBefore(uint64_t number);

private:
  struct Entry {
    const char* text;
    size_t length;
  };

  std::deque<Entry> entries; ///< from request number firstKept on
  TextBlocks texts;
  uint64_t firstKept = 0;
  uint64_t nextToRun = 0;
};

} // namespace kanvo
