/*
 * Checks that a Failure keeps whether something went wrong apart from the words for it, and that a
 * caller can put context before those words without losing the place.
 */
#include "core/Failure.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace kanvo;

// A Failure is tested, never turned into a bool or a text by accident.
static_assert(!std::is_convertible_v<Failure, bool> && std::is_constructible_v<bool, Failure>,
              "a Failure is tested explicitly");
static_assert(!std::is_convertible_v<std::string, Failure> &&
                  !std::is_convertible_v<const char*, Failure>,
              "a text becomes a Failure only when it is meant as one");

TEST(Failure, SaysWhetherAndWhatWentWrong) {
  const Failure none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none.what(), "");
  const Failure wrong("expects one argument");
  EXPECT_TRUE(wrong);
  EXPECT_EQ(wrong.what(), "expects one argument");
  // The test for failure cannot be made on the text: a default Failure and this one both have
  // empty words.
  EXPECT_TRUE(Failure("")) << "a failure without words is still a failure";
}

TEST(Failure, TakesItsCallersContextAndKeepsItsPlace) {
  EXPECT_FALSE(Failure().prefixed("cannot read 'a.kvs': ")) << "no failure stays none";
  const Failure placed = Failure("expects a word", Failure::Place{4, 2}).prefixed("line 3: ");
  EXPECT_TRUE(placed);
  EXPECT_EQ(placed.what(), "line 3: expects a word");
  EXPECT_EQ(placed.place(), (Failure::Place{4, 2}));
  // The prefix is added even to empty words, so the caller's context alone remains.
  EXPECT_EQ(Failure("").prefixed("cannot write: ").what(), "cannot write: ");
}
