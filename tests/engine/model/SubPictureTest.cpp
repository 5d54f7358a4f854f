/*
 * Checks that a SubPicture keeps its rarely given values in a separate extras block, which exists
 * only once such a value is set. Requests go through an Interpreter into a Picture, and the tests
 * then look at the resulting parts. Reading extras() works with or without a block, because a part
 * without one shows shared defaults, while editExtras() gives access for changes. Copying, a
 * failed statement and clearing are each checked against this split, and the last test checks that
 * colour names are views into the operation table.
 */
#include "platform/engine/model/Interpreter.h"
#include "platform/engine/model/OperationTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace kanvo;

namespace {

// GoogleTest builds a new fixture for each test, so part names such as "a" can be reused without
// leftovers from another test.
class SubPictureTest : public ::testing::Test {
protected:
  // Only for requests that should succeed silently: a failed statement leaves a result, which
  // fails the check. The ASSERT returns from this helper alone, so the calling test still goes on.
  void run(const std::string& request) {
    std::vector<std::string> results;
    interpreter.run(request, results);
    ASSERT_EQ(results, std::vector<std::string>{}) << request;
  }
  const SubPicture& part(const std::string& name) {
    const SubPicture* found = picture.find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }

  // Must stay declared before the interpreter: members are initialised in declaration order, and
  // the interpreter is constructed from this picture.
  Picture picture;
  Interpreter interpreter{picture};
};

// Every rarely given value of \p a equals \p b's.
void expectSameExtras(const SubPicture::Extras& a, const SubPicture::Extras& b) {
  EXPECT_DOUBLE_EQ(a.skewX, b.skewX);
  EXPECT_DOUBLE_EQ(a.skewY, b.skewY);
  EXPECT_EQ(a.perspective, b.perspective);
  EXPECT_DOUBLE_EQ(a.eyeDistance, b.eyeDistance);
  EXPECT_EQ(a.windowed, b.windowed);
  EXPECT_DOUBLE_EQ(a.windowX, b.windowX);
  EXPECT_EQ(a.state, b.state);
  EXPECT_EQ(a.label, b.label);
  EXPECT_DOUBLE_EQ(a.tileSpacing, b.tileSpacing);
  EXPECT_EQ(a.text2, b.text2);
  EXPECT_EQ(a.image2, b.image2);
  EXPECT_EQ(a.spline.has_value(), b.spline.has_value());
  EXPECT_EQ(a.keys, b.keys);
  EXPECT_EQ(a.menu, b.menu);
  EXPECT_EQ(a.locate, b.locate);
}

// The copy and clear tests expect these very values (skew 0.5, tile 6, name Knob, two menu
// entries), so a change here has to be carried over to them.
const char* const everyRareValue = "a skew 0.5 0.25, persp 40 2, window 3j4, state on, name Knob,"
                                   " tile 6, text2 \"big\", image2 \"pic\", spline 2 0j1 0j-1,"
                                   " key xy, menu \"One\" \"Two\", locate 3";

} // namespace

// A part of a large picture is mostly a position and a primitive: it must not pay for the
// values few parts are given.
static_assert(sizeof(SubPicture) <= 432, "the rarely given values belong in the extras block");

TEST_F(SubPictureTest, CommonValuesMakeNoBlockAndEachRareOneMakesOne) {
  // "link b" is enough to bring part b into being, and it stays without a block for the whole
  // test.
  run("a pos 1j2, circle 3, colour red, text \"t\", image \"i\", link b");
  EXPECT_FALSE(part("a").hasExtras());
  EXPECT_FALSE(part("b").hasExtras());
  struct Case {
    const char* statement;
    std::function<bool(const SubPicture::Extras&)> holds;
  };
  // Exact comparison of the numbers is sound here, because values such as 0.5 and 0.25 have exact
  // binary forms.
  const Case cases[] = {
      {.statement = "skew 0.5 0.25",
       .holds = [](const auto& e) { return e.skewX == 0.5 && e.skewY == 0.25; }},
      {.statement = "persp 40 2",
       .holds =
           [](const auto& e) {
             return e.perspective && e.eyeDistance == 40 && e.focalFactor == 2;
           }},
      {.statement = "window 3j4",
       .holds = [](const auto& e) { return e.windowed && e.windowX == 3 && e.windowY == 4; }},
      {.statement = "state on", .holds = [](const auto& e) { return e.state == "on"; }},
      {.statement = "name Knob", .holds = [](const auto& e) { return e.label == "Knob"; }},
      {.statement = "tile 6", .holds = [](const auto& e) { return e.tileSpacing == 6; }},
      {.statement = "text2 \"big\"", .holds = [](const auto& e) { return e.text2 == "big"; }},
      {.statement = "image2 \"pic\"", .holds = [](const auto& e) { return e.image2 == "pic"; }},
      {.statement = "spline 2 0j1 0j-1",
       .holds = [](const auto& e) { return e.spline && e.spline->halfWidth == 2; }},
      {.statement = "key xy", .holds = [](const auto& e) { return e.keys == "xy"; }},
      {.statement = "menu \"One\" \"Two\"",
       .holds =
           [](const auto& e) {
             // The vector type has to be spelled out, since a bare braced list cannot be an
             // operand of ==.
             return e.menu == std::vector<std::string>{"One", "Two"};
           }},
      {.statement = "locate 3", .holds = [](const auto& e) { return e.locate == 3.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    // Part b has no block, so this reads the defaults. A condition that already held there would
    // prove nothing about the statement run next.
    EXPECT_FALSE(c.holds(part("b").extras())) << "the shared defaults hold none of it";
    run(std::string("p ") + c.statement);
    EXPECT_TRUE(part("p").hasExtras());
    EXPECT_TRUE(c.holds(part("p").extras()));
    // Without the erase, p would keep its block from this row, and hasExtras() would hold in the
    // next row whatever its statement did.
    run("p erase");
  }
}

TEST_F(SubPictureTest, ACopyKeepsTheRareValuesAndOwnsThemApart) {
  run(everyRareValue);
  const SubPicture& a = part("a");
  SubPicture copy = a;
  ASSERT_TRUE(copy.hasExtras());
  expectSameExtras(copy.extras(), a.extras());
  EXPECT_NE(&copy.extras(), &a.extras()) << "a copy has a block of its own";
  // Changes the copy in two ways, through a container and through a plain number. If the two parts
  // shared a block, a would now show three menu entries and a skew of 9.
  copy.editExtras().menu.push_back("Three");
  copy.editExtras().skewX = 9;
  EXPECT_EQ(a.extras().menu.size(), 2u);
  EXPECT_DOUBLE_EQ(a.extras().skewX, 0.5);
  // Assigned over a part with a block of its own, and onto itself.
  SubPicture other("o");
  // Gives the target a block with a value in it, so the assignment has something to replace.
  other.editExtras().label = "old";
  other = a;
  expectSameExtras(other.extras(), a.extras());
  const SubPicture& same = other;
  // An assignment that released its own block before reading the source would lose the label here.
  other = same;
  EXPECT_EQ(other.extras().label, "Knob");
  // The statement word copy goes through the same copy.
  run("b copy a");
  expectSameExtras(part("b").extras(), a.extras());
  // A copy of a part without a block has none.
  const SubPicture plain("plain");
  const SubPicture plainCopy = plain;
  EXPECT_FALSE(plainCopy.hasExtras());
}

TEST_F(SubPictureTest, AFailedStatementLeavesTheRareValuesAsTheyWere) {
  run("a skew 0.5 0.25, menu \"One\"");
  std::vector<std::string> results;
  // The skew and the menu come before the bad radius, so they have to be undone when the third
  // item fails: a statement takes effect as a whole or not at all. It bypasses run(), which would
  // fail on the expected error.
  interpreter.run("a skew 7, menu \"Two\", circle -1", results);
  ASSERT_FALSE(results.empty()) << "a negative radius fails the statement";
  EXPECT_DOUBLE_EQ(part("a").extras().skewX, 0.5);
  EXPECT_EQ(part("a").extras().menu, std::vector<std::string>{"One"});
}

TEST_F(SubPictureTest, ClearingDropsTheRarePrimitivesAndKeepsThePlacement) {
  run(everyRareValue);
  run("a clear");
  const SubPicture::Extras& e = part("a").extras();
  EXPECT_FALSE(e.text2);
  EXPECT_FALSE(e.image2);
  EXPECT_FALSE(e.spline);
  EXPECT_EQ(e.keys, "");
  EXPECT_TRUE(e.menu.empty());
  EXPECT_FALSE(e.locate);
  // With the primitives in the block gone as well as the common ones, nothing is left to draw,
  // although the block itself still holds the placement.
  EXPECT_FALSE(part("a").drawsSomething());
  // Placement and looks are not content: they stay, as for the common values.
  EXPECT_DOUBLE_EQ(e.skewX, 0.5);
  EXPECT_TRUE(e.windowed);
  EXPECT_EQ(e.label, "Knob");
  EXPECT_DOUBLE_EQ(e.tileSpacing, 6);
  // Clearing a part that has no block makes none.
  run("c circle 1; c clear");
  EXPECT_FALSE(part("c").hasExtras());
}

TEST_F(SubPictureTest, ColourStyleAndFillViewTheNamesOfTheTable) {
  run("a colour red, style dot, render solid; b colour red");
  EXPECT_EQ(part("a").colour, "red");
  EXPECT_EQ(part("a").style, "dot");
  EXPECT_EQ(part("a").render, "solid");
  // The view is of the table's own name, which outlives every statement's text.
  const std::vector<std::string>& colours = OperationTable::colours();
  const auto red = std::find(colours.begin(), colours.end(), "red");
  ASSERT_NE(red, colours.end());
  // Compares addresses, not text: a view into the statement's own string would read "red" too, but
  // would dangle once that string is gone.
  EXPECT_EQ(part("a").colour.data(), red->data());
  EXPECT_EQ(part("b").colour.data(), red->data());
  // A name the table does not know fails and leaves the one before.
  std::vector<std::string> results;
  interpreter.run("a colour mauve", results);
  EXPECT_FALSE(results.empty());
  EXPECT_EQ(part("a").colour, "red");
}
