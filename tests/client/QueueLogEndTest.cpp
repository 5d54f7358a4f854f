#include "client/QueueLogEnd.h"

#include "tests/support/ListTexts.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using namespace kanvo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Lines = std::vector<std::string>;

// What someone other than the log's keeper may do to a log between two of its additions.
struct Foreign {
  const char* label;
  std::function<void(List<String>& log, List<String>& other)> write;
  Lines log;   // after "a" and "b" are added, the foreign write, then "c" and "d"
  Lines other; // what the list the write shared the log with holds at the end
};

} // namespace

// The keeper adds "a" and "b", someone else writes, the keeper adds "c" and "d": every line
// lands at the log's end as it is then, and a log shared meanwhile is copied, not written.
TEST(QueueLogEndTest, EachAdditionLandsAtTheEndWhateverSomeoneElseWroteBetween) {
  const Foreign cases[] = {
      {"nothing", [](List<String>&, List<String>&) {}, {"a", "b", "c", "d"}, {}},
      {"an append",
       [](List<String>& log, List<String>&) { log.append("x"); },
       {"a", "b", "x", "c", "d"},
       {}},
      {"two appends",
       [](List<String>& log, List<String>&) {
         log.append("x");
         log.append("y");
       },
       {"a", "b", "x", "y", "c", "d"},
       {}},
      {"a prepend",
       [](List<String>& log, List<String>&) { log.prepend("x"); },
       {"x", "a", "b", "c", "d"},
       {}},
      {"an insert at the end",
       [](List<String>& log, List<String>&) {
         List<String>::Iter at(log);
         at.advance(), at.advance();
         log.insert(at, "x");
       },
       {"a", "b", "x", "c", "d"},
       {}},
      {"an insert in the middle",
       [](List<String>& log, List<String>&) {
         List<String>::Iter at(log);
         at.advance();
         log.insert(at, "x");
       },
       {"a", "x", "b", "c", "d"},
       {}},
      {"a clear", [](List<String>& log, List<String>&) { log.clear(); }, {"c", "d"}, {}},
      {"a clear and appends",
       [](List<String>& log, List<String>&) {
         log.clear();
         log.append("x");
         log.append("y");
       },
       {"x", "y", "c", "d"},
       {}},
      // The freed elements are handed out again at once: another list's element takes the
      // remembered last one's place and the log's new first takes the old first's.
      {"a clear, another list's line, then an append",
       [](List<String>& log, List<String>& other) {
         log.clear();
         other.append("o");
         log.append("x");
       },
       {"x", "c", "d"},
       {"o"}},
      {"a clear and a refill in reverse",
       [](List<String>& log, List<String>&) {
         log.clear();
         log.prepend("y");
         log.prepend("x");
       },
       {"x", "y", "c", "d"},
       {}},
      {"another list assigned, then the old anchor's place taken again",
       [](List<String>& log, List<String>& other) {
         log = List<String>();
         other.append("o");
         log = List<String>();
         log.append("x");
       },
       {"x", "c", "d"},
       {"o"}},
      {"a share",
       [](List<String>& log, List<String>& other) { other = log; },
       {"a", "b", "c", "d"},
       {"a", "b"}},
      {"a share that ended",
       [](List<String>& log, List<String>&) {
         List<String> passing;
         passing = log;
       },
       {"a", "b", "c", "d"},
       {}},
      {"another list assigned",
       [](List<String>& log, List<String>& other) {
         other.append("y");
         log = other;
       },
       {"y", "c", "d"},
       {"y"}},
      {"a detach after a share",
       [](List<String>& log, List<String>& other) {
         other = log;
         log.detach();
         other.clear();
       },
       {"a", "b", "c", "d"},
       {}},
  };
  for (const Foreign& c : cases) {
    SCOPED_TRACE(c.label);
    List<String> log;
    List<String> other;
    QueueLogEnd end;
    end.add(log, "a");
    end.add(log, "b");
    c.write(log, other);
    end.add(log, "c");
    end.add(log, "d");
    EXPECT_EQ(textsOf(log), c.log);
    EXPECT_EQ(textsOf(other), c.other);
  }
}

TEST(QueueLogEndTest, AfterTheKeepersOwnClearItStartsAgainFromTheHead) {
  List<String> log;
  QueueLogEnd end;
  end.add(log, "a");
  end.add(log, "b");
  log.clear();
  end.forget();
  EXPECT_THAT(textsOf(log), IsEmpty());
  end.add(log, "c");
  end.add(log, "d");
  EXPECT_THAT(textsOf(log), ElementsAre("c", "d"));
}

// Copy on write is kept: a log shared when the keeper adds is copied once, with the notice.
TEST(QueueLogEndTest, AddingToASharedLogCopiesItOnceWithTheNotice) {
  List<String> log;
  QueueLogEnd end;
  end.add(log, "a");
  List<String> other;
  other = log;
  ::testing::internal::CaptureStdout();
  end.add(log, "b");
  end.add(log, "c");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "List will be copied on non-const operation\n");
  EXPECT_THAT(textsOf(log), ElementsAre("a", "b", "c"));
  EXPECT_THAT(textsOf(other), ElementsAre("a"));
  EXPECT_EQ(log.anch->count, 1);
  EXPECT_EQ(other.anch->count, 1);
}
