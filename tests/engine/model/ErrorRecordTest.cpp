#include "platform/engine/model/ErrorRecord.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace kanvo;

namespace {

using Places = std::vector<Failure::Place>;

} // namespace

// Only the request the Client Manager applies has its error told, once; a later Respond
// forgets an error not told yet.
TEST(ErrorRecord, TheAppliedRequestsFirstErrorIsToldOnce) {
  struct Row {
    const char* name;
    std::optional<uint64_t> applying;
    uint64_t erred;
    bool told;
  };
  const Row rows[] = {
      {.name = "the applied request", .applying = 4, .erred = 4, .told = true},
      {.name = "another request", .applying = 4, .erred = 3, .told = false},
      {.name = "none applied", .applying = std::nullopt, .erred = 0, .told = false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ErrorRecord record;
    record.applying(row.applying);
    EXPECT_EQ(record.erred(row.erred, "a foo 1; b bar 2", {{2, 3}, {11, 3}}), row.told);
    const std::optional<ErrorRecord::Applied> applied = record.takeApplied();
    ASSERT_EQ(applied.has_value(), row.told);
    if (!applied) continue;
    EXPECT_EQ(applied->request, "a foo 1; b bar 2");
    EXPECT_EQ(applied->place, (Failure::Place{2, 3})) << "not the first error";
    EXPECT_FALSE(record.takeApplied()) << "told twice";
  }
  ErrorRecord record;
  record.applying(1);
  EXPECT_TRUE(record.erred(1, "a foo 1", {{2, 3}}));
  record.applying(2);
  EXPECT_FALSE(record.takeApplied()) << "the error of a request applied before was kept";
}

// The places of every request that went wrong stay until the requests before a number are let
// go; a request without errors has none.
TEST(ErrorRecord, PlacesStayUntilTheirRequestsAreLetGo) {
  ErrorRecord record;
  (void)record.erred(2, "a foo", {{2, 3}});
  (void)record.erred(5, "b bar; c baz", {{2, 3}, {9, 3}});
  EXPECT_EQ(record.placesOf(2), (Places{{2, 3}}));
  EXPECT_EQ(record.placesOf(5), (Places{{2, 3}, {9, 3}}));
  EXPECT_EQ(record.placesOf(3), Places{});
  record.forgetBefore(5);
  EXPECT_EQ(record.placesOf(2), Places{});
  EXPECT_EQ(record.placesOf(5), (Places{{2, 3}, {9, 3}}));
  record.forgetBefore(6);
  EXPECT_EQ(record.placesOf(5), Places{});
}

// A pass of very many failing requests: every request's places are found, those of requests
// between them are none, before and after the oldest are let go.
TEST(ErrorRecord, EveryOneOfAHundredThousandFailingRequestsIsFound) {
  constexpr uint64_t failing = 100000;
  ErrorRecord record;
  for (uint64_t i = 1; i <= failing; ++i)
    (void)record.erred(2 * i, "a foo", {{static_cast<size_t>(i % 7), 3}});
  const auto expectAll = [&record](uint64_t from) {
    for (uint64_t n = 1; n <= 2 * failing + 1; ++n) {
      const Places expected =
          n % 2 == 0 && n >= from ? Places{{static_cast<size_t>((n / 2) % 7), 3}} : Places{};
      if (record.placesOf(n) != expected) return n;
    }
    return uint64_t{0};
  };
  EXPECT_EQ(expectAll(0), 0u) << "the places of this request were not found";
  record.forgetBefore(failing);
  EXPECT_EQ(expectAll(failing), 0u) << "the places of this request were not found";
}
