/*
 * Tests List, a handle to a chain of elements hanging from a counted anchor. Copying or assigning
 * a handle shares the anchor and raises its count; the first changing operation on a shared handle
 * gives it a chain of its own and prints a notice. The tests watch this from outside through the
 * anchor's address and count, the captured output, and Counted, whose static counters log every
 * construction and destruction. Those counters are common to all tests, so the fixture resets them
 * before each one and checks for leaks after it.
 */
#include "core/List.h"
#include "core/String.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Handles are copied and assigned freely (they share a chain); the links of a chain are not.
static_assert(std::is_copy_constructible_v<List<int>> && std::is_copy_assignable_v<List<int>>);
static_assert(!std::is_copy_constructible_v<ElemB> && !std::is_copy_assignable_v<ElemB>);

namespace {

// An element value that counts how often it is made, copied and destroyed, and records the
// order of destructions by id, so the tests can see what the list does with its values.
// The tests empty the order log freely; the counts stay whole for the leak check.
struct Counted {
  static inline int made = 0;
  static inline int copies = 0;
  static inline int destructions = 0;
  static inline std::vector<int> destroyed;

  explicit Counted(int id) : id(id) { ++made; }
  Counted(const Counted& other) : id(other.id) {
    ++made;
    ++copies;
  }
  // Assignment leaves the counters alone, because no object comes into being or goes away.
  Counted& operator=(const Counted&) = default;
  ~Counted() {
    ++destructions;
    destroyed.push_back(id);
  }

  static int alive() { return made - destructions; }
  // Call this only while no Counted is alive: a later destruction of an older object would make
  // alive() negative. Within a test, clear only the log or the copies.
  static void reset() {
    made = 0;
    copies = 0;
    destructions = 0;
    destroyed.clear();
  }

  int id;
};

using Texts = List<String>;
using Values = List<Counted>;

// Must match the list's own notice to the letter, line end included, since the tests compare the
// whole captured output.
const char* const copyNotice = "List will be copied on non-const operation\n";

std::vector<std::string> contents(const Texts& list) {
  std::vector<std::string> texts;
  // The const parameter selects the reading kind of Iter. On a non-const list, making an Iter
  // would detach a shared chain and so disturb what the tests look at.
  for (Texts::Iter at(list); at.cur != nullptr; at.advance()) texts.emplace_back(at.item().text());
  return texts;
}

std::vector<int> ids(const Values& list) {
  std::vector<int> result;
  for (Values::Iter at(list); at.cur != nullptr; at.advance()) result.push_back(at.item().id);
  return result;
}

Values listOf(std::initializer_list<int> values) {
  Values list;
  // Each value is made twice, as a temporary and as the copy in the list, and the temporary's end
  // is logged. Tests that check the order of destruction therefore clear the log after calling
  // this.
  for (int id : values) list.append(Counted(id));
  return list;
}

// Runs \p action and returns what it wrote to the standard output stream.
std::string stdoutOf(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

class ListTest : public testing::Test {
protected:
  void SetUp() override { Counted::reset(); }
  // Runs after the test body, when its local lists are gone, so every value made must have been
  // destroyed exactly once.
  void TearDown() override { EXPECT_EQ(Counted::alive(), 0) << "values leaked or freed twice"; }
};

TEST_F(ListTest, OperationsBuildTheExpectedOrder) {
  const struct {
    const char* name;
    std::function<void(Texts&)> build;
    std::vector<std::string> expected;
  } cases[] = {
      {"nothing", [](Texts&) {}, {}},
      {"clear of an empty list", [](Texts& l) { l.clear(); }, {}},
      {"append one", [](Texts& l) { l.append("X"); }, {"X"}},
      {"append three",
       [](Texts& l) {
         l.append("A");
         l.append("B");
         l.append("C");
       },
       {"A", "B", "C"}},
      {"prepend",
       [](Texts& l) {
         l.append("A");
         l.append("B");
         l.prepend("X");
       },
       {"X", "A", "B"}},
      {"prepend to an empty list", [](Texts& l) { l.prepend("X"); }, {"X"}},
      {"two inserts at one position",
       [](Texts& l) {
         l.append("A");
         l.append("B");
         Texts::Iter at(l);
         at.advance();
         l.insert(at, "X");
         // The position still stands on B after the first insert, and the second value lands
         // between X and B, so repeated inserts keep their order.
         l.insert(at, "Y");
         EXPECT_STREQ(at.item().text(), "B") << "the position keeps its element";
       },
       {"A", "X", "Y", "B"}},
      {"insert at the first position",
       [](Texts& l) {
         l.append("B");
         Texts::Iter at(l);
         l.insert(at, "A");
       },
       {"A", "B"}},
      {"insert past the end",
       [](Texts& l) {
         l.append("A");
         Texts::Iter at(l);
         // Now cur is null and prev is the last element, which is enough for insert to add at the
         // end.
         at.advance();
         l.insert(at, "Z");
       },
       {"A", "Z"}},
      {"clear, then append",
       [](Texts& l) {
         l.append("A");
         l.append("B");
         l.clear();
         l.append("C");
       },
       {"C"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Texts list;
    const std::string written = stdoutOf([&] { c.build(list); });
    EXPECT_EQ(contents(list), c.expected) << c.name;
    EXPECT_EQ(written, "") << c.name << ": a list that is not shared is never copied";
    EXPECT_EQ(list.anch->count, 1) << c.name;
  }
}

TEST_F(ListTest, ItemGivesTheValueItselfForChanging) {
  Texts list;
  list.append("A");
  Texts::Iter at(list);
  at.item() = "changed";
  EXPECT_EQ(contents(list), std::vector<std::string>{"changed"});
}

TEST_F(ListTest, AdvancePastTheEndStaysThere) {
  Texts list;
  list.append("A");
  Texts::Iter at(static_cast<const Texts&>(list));
  at.advance();
  ASSERT_EQ(at.cur, nullptr);
  // prev has to survive further advances, since an insert past the end hangs the new element
  // behind it.
  ElemB* const last = at.prev;
  at.advance();
  EXPECT_EQ(at.cur, nullptr);
  EXPECT_EQ(at.prev, last);
}

TEST_F(ListTest, AppendCopiesTheValueOnceAndDestroysWithTheList) {
  {
    Values list;
    const Counted value(1);
    list.append(value);
    list.prepend(value);
    EXPECT_EQ(Counted::copies, 2);
    EXPECT_TRUE(Counted::destroyed.empty());
  }
  // Three objects carry the id 1: the local value and its two copies in the list.
  EXPECT_EQ(Counted::destroyed, (std::vector<int>{1, 1, 1}));
}

TEST_F(ListTest, DestroyingTheLastHolderDestroysElementsFromTheHead) {
  {
    const Values list = listOf({1, 2, 3});
    Counted::destroyed.clear();
  }
  EXPECT_EQ(Counted::destroyed, (std::vector<int>{1, 2, 3}));
}

TEST_F(ListTest, ClearDestroysFromTheHeadAndKeepsTheAnchor) {
  Values list = listOf({1, 2, 3});
  Counted::destroyed.clear();
  Values::Anch* const anchor = list.anch;
  list.clear();
  EXPECT_EQ(Counted::destroyed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.anch, anchor);
  EXPECT_EQ(list.anch->count, 1);
  EXPECT_EQ(list.anch->nextLink, nullptr);
}

TEST_F(ListTest, AssignmentSharesTheAnchor) {
  Texts first;
  first.append("A");
  Texts second;
  const std::string written = stdoutOf([&] { second = first; });
  EXPECT_EQ(written, "");
  EXPECT_EQ(second.anch, first.anch);
  EXPECT_EQ(first.anch->count, 2);
  EXPECT_EQ(contents(second), std::vector<std::string>{"A"});

  const Texts third(first);
  EXPECT_EQ(third.anch, first.anch);
  EXPECT_EQ(first.anch->count, 3);
}

TEST_F(ListTest, AssigningASharedOrTheSameAnchorChangesNoCount) {
  Texts first;
  first.append("A");
  Texts second;
  second = first;
  Texts& self = first;
  first = self;
  EXPECT_EQ(first.anch->count, 2);
  second = first;
  // Both handles already hold the same anchor, so what one assignment releases it also takes
  // again, and the count stays 2.
  first = second;
  EXPECT_EQ(first.anch->count, 2);
  EXPECT_EQ(contents(first), std::vector<std::string>{"A"});

  // The only holder assigned to itself must keep its anchor alive.
  Values solo = listOf({1, 2});
  Values::Anch* const anchor = solo.anch;
  const Values& same = solo;
  Counted::destroyed.clear();
  // Giving up the old anchor before taking the new one would bring the count from 1 to 0 and
  // destroy both values while they are still needed.
  solo = same;
  EXPECT_EQ(solo.anch, anchor);
  EXPECT_EQ(solo.anch->count, 1);
  EXPECT_TRUE(Counted::destroyed.empty());
  EXPECT_EQ(ids(solo), (std::vector<int>{1, 2}));
}

TEST_F(ListTest, AssigningOverTheLastHolderDestroysItsElements) {
  Values target = listOf({1, 2, 3});
  const Values other = listOf({7});
  Counted::destroyed.clear();
  target = other;
  EXPECT_EQ(Counted::destroyed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(other.anch->count, 2);
}

TEST_F(ListTest, AssigningOverASharedHolderDestroysNothing) {
  Values target = listOf({1, 2});
  const Values keeper = target;
  const Values other = listOf({7});
  Counted::destroyed.clear();
  target = other;
  EXPECT_TRUE(Counted::destroyed.empty());
  // The target's leaving lowers the count from 2 to 1, and the keeper still holds the values.
  EXPECT_EQ(keeper.anch->count, 1);
  EXPECT_EQ(ids(keeper), (std::vector<int>{1, 2}));
}

TEST_F(ListTest, AppendToASharedListCopiesItOnce) {
  Texts first;
  first.append("A");
  first.append("B");
  Texts second;
  second = first;
  Texts::Anch* const shared = first.anch;

  EXPECT_EQ(stdoutOf([&] { second.append("X"); }), copyNotice);
  EXPECT_EQ(contents(second), (std::vector<std::string>{"A", "B", "X"}));
  EXPECT_EQ(contents(first), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(first.anch, shared);
  // The handle being changed moves to a new chain; the other keeps the old anchor, whose count
  // falls from 2 to 1.
  EXPECT_EQ(shared->count, 1);
  EXPECT_NE(second.anch, shared);
  EXPECT_EQ(second.anch->count, 1);

  EXPECT_EQ(stdoutOf([&] { second.append("Y"); }), "");
  EXPECT_EQ(contents(first), (std::vector<std::string>{"A", "B"}));
}

TEST_F(ListTest, EveryChangeOfASharedListDetachesFirst) {
  const struct {
    const char* name;
    std::function<void(Values&)> change;
    std::vector<int> expected;
  } cases[] = {
      {"detach", [](Values& l) { l.detach(); }, {1, 2}},
      {"append", [](Values& l) { l.append(Counted(9)); }, {1, 2, 9}},
      {"prepend", [](Values& l) { l.prepend(Counted(9)); }, {9, 1, 2}},
      {"clear", [](Values& l) { l.clear(); }, {}},
      {"position for changing", [](Values& l) { Values::Iter at(l); }, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Values original = listOf({1, 2});
    Values changed;
    changed = original;
    Counted::copies = 0;
    EXPECT_EQ(stdoutOf([&] { c.change(changed); }), copyNotice) << c.name;
    EXPECT_EQ(ids(changed), c.expected) << c.name;
    EXPECT_EQ(ids(original), (std::vector<int>{1, 2})) << c.name;
    EXPECT_NE(changed.anch, original.anch) << c.name;
    EXPECT_EQ(original.anch->count, 1) << c.name;
    // A lower bound, because append and prepend also copy the new value: two shared values and the
    // 9 make three copies.
    EXPECT_GE(Counted::copies, 2) << c.name << ": each shared value is copied";
    EXPECT_EQ(stdoutOf([&] { changed.detach(); }), "") << c.name;
  }
}

TEST_F(ListTest, DetachOfAnUnsharedListCopiesNothing) {
  Values list = listOf({1, 2});
  Counted::copies = 0;
  Values::Anch* const anchor = list.anch;
  EXPECT_EQ(stdoutOf([&] { list.detach(); }), "");
  EXPECT_EQ(list.anch, anchor);
  EXPECT_EQ(Counted::copies, 0);
}

TEST_F(ListTest, HeldElementsAreCopiedToTheirOwnHeapValue) {
  // On the heap so that the first list can be destroyed before the second, which shows that the
  // copy does not lean on the original's values.
  auto first = std::make_unique<Values>();
  {
    Values::Iter at(*first);
    // The list takes over the pointer and deletes the value with the element; a missing delete
    // would show up in TearDown.
    first->insertHeld(at, new Counted(5));
    first->insert(at, Counted(6));
  }
  ASSERT_TRUE(first->anch->nextLink->isH());
  ASSERT_FALSE(first->anch->isH());
  Values second;
  second = *first;
  EXPECT_EQ(stdoutOf([&] { second.detach(); }), copyNotice);

  ElemB* const copied = second.anch->nextLink;
  EXPECT_TRUE(copied->isH()) << "a held element is copied as a held element";
  EXPECT_FALSE(copied->nextLink->isH());
  Values::Iter inFirst(static_cast<const Values&>(*first));
  Values::Iter inSecond(static_cast<const Values&>(second));
  EXPECT_NE(&inFirst.item(), &inSecond.item()) << "the copy holds its own heap value";
  EXPECT_EQ(ids(second), (std::vector<int>{5, 6}));

  Counted::destroyed.clear();
  first.reset();
  EXPECT_EQ(Counted::destroyed, (std::vector<int>{5, 6}));
  EXPECT_EQ(ids(second), (std::vector<int>{5, 6}));
}

TEST_F(ListTest, ItemOutsideTheListReportsAndThrows) {
  const struct {
    const char* name;
    std::function<void(Values::Iter&)> place;
  } cases[] = {
      {"at the anchor", [](Values::Iter& at) { at.cur = at.prev; }},
      {"past the end", [](Values::Iter& at) { at.advance(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Values list = listOf({1});
    Values::Iter at(list);
    c.place(at);
    testing::internal::CaptureStderr();
    bool thrown = false;
    try {
      (void)at.item(); // called for the error it throws
    } catch (const Values::Error& error) {
      thrown = true;
      EXPECT_EQ(error.index, 0) << c.name;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Iterator is outside list\n")
        << c.name;
    EXPECT_TRUE(thrown) << c.name;
  }
}

TEST_F(ListTest, InsertWithoutAPreviousLinkReportsAndThrows) {
  const struct {
    const char* name;
    std::function<void(Values&, Values::Iter&)> insert;
  } cases[] = {
      {"insert", [](Values& l, Values::Iter& at) { l.insert(at, Counted(9)); }},
      {"insert of a held value",
       [](Values& l, Values::Iter& at) { l.insertHeld(at, new Counted(9)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Values list = listOf({1});
    Values::Iter at(list);
    // Even the first position of a list has a prev, the anchor, so null stands for a position that
    // belongs nowhere.
    at.prev = nullptr;
    testing::internal::CaptureStderr();
    bool thrown = false;
    try {
      c.insert(list, at);
    } catch (const Values::Error& error) {
      thrown = true;
      EXPECT_EQ(error.index, 0) << c.name;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Tried insert before/after non-existing element\n")
        << c.name;
    EXPECT_TRUE(thrown) << c.name;
    EXPECT_EQ(ids(list), std::vector<int>{1}) << c.name;
  }
}

} // namespace
