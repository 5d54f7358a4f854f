#include "platform/engine/model/LinkList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

using namespace kanvo;

namespace {

using Names = std::vector<std::string>;

// What a link list must answer, the slow way: a list searched from its start.
struct Reference {
  Names order;
  bool add(const std::string& name) {
    if (contains(name)) return false;
    order.push_back(name);
    return true;
  }
  bool remove(const std::string& name) {
    const auto it = std::find(order.begin(), order.end(), name);
    if (it == order.end()) return false;
    order.erase(it);
    return true;
  }
  bool moveToEnd(const std::string& name) {
    const auto it = std::find(order.begin(), order.end(), name);
    if (it == order.end()) return false;
    std::rotate(it, it + 1, order.end());
    return true;
  }
  [[nodiscard]] bool contains(const std::string& name) const {
    return std::find(order.begin(), order.end(), name) != order.end();
  }
};

} // namespace

TEST(LinkList, AddsRemovesAndRaisesAsAListSearchedFromItsStartWould) {
  // Few names, many operations: the table fills, grows, and has names removed from the middle
  // of runs of colliding names, and a copy and a swap are checked on the way.
  std::mt19937 random(7);
  LinkList links;
  Reference expected;
  for (int step = 0; step < 20000; ++step) {
    const std::string name = "n" + std::to_string(random() % 300);
    switch (random() % 4) {
    case 0:
    case 1: ASSERT_EQ(links.add(name), expected.add(name)) << step; break;
    case 2: ASSERT_EQ(links.remove(name), expected.remove(name)) << step; break;
    default: ASSERT_EQ(links.moveToEnd(name), expected.moveToEnd(name)) << step; break;
    }
    if (step % 97 == 0) {
      LinkList copy = links;
      LinkList moved;
      std::swap(moved, copy);
      links = std::move(moved);
    }
    ASSERT_EQ(links.names(), expected.order) << step;
  }
  for (int i = 0; i < 300; ++i) {
    const std::string name = "n" + std::to_string(i);
    EXPECT_EQ(links.contains(name), expected.contains(name)) << name;
  }
}

TEST(LinkList, AnEmptyOrClearedListHoldsNothing) {
  LinkList links;
  EXPECT_FALSE(links.contains("a"));
  EXPECT_FALSE(links.remove("a"));
  EXPECT_FALSE(links.moveToEnd("a"));
  ASSERT_TRUE(links.add("a"));
  ASSERT_TRUE(links.add("b"));
  EXPECT_FALSE(links.add("a"));
  links.clear();
  EXPECT_TRUE(links.empty());
  EXPECT_FALSE(links.contains("a"));
  EXPECT_FALSE(links.remove("b"));
  EXPECT_TRUE(links.add("b"));
  EXPECT_EQ(links.names(), Names{"b"});
}
