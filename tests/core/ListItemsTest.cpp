/*
 * Checks ListItems, which lets a range-for read a List without changing it. The static assertions
 * fix its types: const elements, a forward iterator and no construction from a temporary list. The
 * tests then walk plain and held elements, and walk lists that share one chain to show that
 * reading never separates them.
 */
#include "core/ListItems.h"
#include "core/String.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using kanvo::ListItems;

// A reading walk hands out const values: a loop body cannot change what other handles share.
static_assert(std::is_same_v<decltype(*std::declval<ListItems<String>>().begin()), const String&>);
static_assert(std::is_same_v<std::ranges::range_reference_t<ListItems<int>>, const int&>);
static_assert(std::forward_iterator<ListItems<int>::Position>);
// It reads a list that outlives it; a temporary would be gone before the walk.
static_assert(std::is_constructible_v<ListItems<int>, const List<int>&>);
static_assert(!std::is_constructible_v<ListItems<int>, List<int>&&>);

namespace {

std::vector<std::string> textsOf(const List<String>& list) {
  std::vector<std::string> texts;
  for (const String& text : ListItems(list)) texts.emplace_back(text.text());
  return texts;
}

} // namespace

TEST(ListItems, WalksEveryKindOfElementInOrder) {
  List<String> list;
  EXPECT_TRUE(textsOf(list).empty());
  list.append("first");
  List<String>::Iter at(list);
  // Past the only element the position has no current one, so the held value goes in at the end,
  // behind "first".
  at.advance();
  list.insertHeld(at, new String("held"));
  list.append("last");
  EXPECT_EQ(textsOf(list), (std::vector<std::string>{"first", "held", "last"}));
  EXPECT_EQ(std::ranges::distance(ListItems(list)), 3);
}

TEST(ListItems, WalkingASharedListCopiesNothing) {
  List<String> list;
  list.append("one");
  list.append("two");
  List<String> sharing = list;
  testing::internal::CaptureStdout();
  std::vector<std::string> seen = textsOf(sharing);
  // The list is not const here, and a List::Iter made on it would detach it from its sharer.
  // ListItems takes it as const, so the anchor stays common and its count stays 2.
  for (const String& text : ListItems(list)) seen.emplace_back(text.text());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no copy-on-write notice";
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "one", "two"}));
  EXPECT_EQ(sharing.anch, list.anch);
  EXPECT_EQ(list.anch->count, 2);
}
