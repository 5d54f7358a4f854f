#include "platform/engine/model/Scene.h"
#include "platform/engine/model/Interpreter.h"

#include <gtest/gtest.h>

using namespace kanvo;

namespace {

class SceneTest : public ::testing::Test {
protected:
  Scene build(const std::string& request) {
    std::vector<std::string> results;
    interpreter.run(request, results);
    EXPECT_EQ(results, std::vector<std::string>{});
    return Scene::build(picture);
  }
  std::string nameAt(const Scene& scene, double x, double y) {
    const int target = scene.hitTarget({x, y}, 0.5);
    return target < 0 ? "" : scene.nodes()[static_cast<size_t>(target)].part->name;
  }

  Picture picture;
  Interpreter interpreter{picture};
};

} // namespace

TEST_F(SceneTest, CyclicLinksAreDrawnOncePerPath) {
  const Scene scene = build("root link a; a link b; b link a root b");
  ASSERT_EQ(scene.nodes().size(), 3u);
  EXPECT_FALSE(scene.truncated());
}

TEST_F(SceneTest, DeepAndWideLinksStopAtTheBudget) {
  std::string chain;
  for (int i = 0; i < 200; ++i)
    chain += "s" + std::to_string(i) + " link s" + std::to_string(i + 1) + ";";
  const Scene deep = build("root link s0;" + chain);
  EXPECT_TRUE(deep.truncated());
  EXPECT_LE(deep.nodes().size(), static_cast<size_t>(Scene::maxDepth) + 2);

  picture.clear();
  // Every level links the next twice over two names: 2^depth paths without a budget.
  std::string fan;
  for (int i = 0; i < 40; ++i)
    fan += "f" + std::to_string(i) + " link g" + std::to_string(i) + " h" + std::to_string(i) +
           "; g" + std::to_string(i) + " link f" + std::to_string(i + 1) + "; h" +
           std::to_string(i) + " link f" + std::to_string(i + 1) + ";";
  const Scene wide = build("root link f0;" + fan);
  EXPECT_TRUE(wide.truncated());
  EXPECT_LE(wide.nodes().size(), Scene::maxNodes);

  picture.clear();
  // Four links a level, so that the budget runs out long before the depth does: the scene
  // holds as many nodes as the budget allows and not one more.
  std::string bushy;
  for (int i = 0; i < 11; ++i) {
    const std::string level = std::to_string(i), next = "f" + std::to_string(i + 1);
    bushy += "f" + level + " link a" + level + " b" + level + " c" + level + " d" + level + ";";
    for (const char* branch : {"a", "b", "c", "d"}) bushy += branch + level + " link " + next + ";";
  }
  const Scene bush = build("root link f0;" + bushy);
  EXPECT_TRUE(bush.truncated());
  EXPECT_EQ(bush.nodes().size(), Scene::maxNodes);
}

// The budget grows with the picture: a flat picture of more sub-pictures than the least budget
// is drawn whole, and links that fan out are still cut, at twice the picture's size.
TEST_F(SceneTest, TheBudgetGrowsWithThePictureSoAFlatOneIsDrawnWhole) {
  constexpr size_t parts = Scene::maxNodes / 2 + 1000;
  SubPicture& root = picture.make("root");
  for (size_t i = 0; i < parts; ++i) root.links.add(picture.make("p" + std::to_string(i)).name);
  const Scene flat = Scene::build(picture);
  EXPECT_EQ(flat.budget(), 2 * picture.names().size());
  EXPECT_FALSE(flat.truncated());
  EXPECT_EQ(flat.nodes().size(), parts + 1);

  // p0 now reaches 4^12 paths through f0.
  std::string fan = "p0 link f0;";
  for (int i = 0; i < 12; ++i) {
    const std::string level = std::to_string(i), next = "f" + std::to_string(i + 1);
    fan += "f" + level + " link a" + level + " b" + level + " c" + level + " d" + level + ";";
    for (const char* branch : {"a", "b", "c", "d"}) fan += branch + level + " link " + next + ";";
  }
  const Scene wide = build(fan);
  EXPECT_TRUE(wide.truncated());
  EXPECT_EQ(wide.nodes().size(), wide.budget());
  EXPECT_GT(wide.budget(), Scene::maxNodes);
}

TEST_F(SceneTest, PlacementComposesPositionOrientationAndScale) {
  const Scene scene = build("root link a; a link b, pos 10j0, orient 0j1, scale 2; b pos 1j0");
  const int b = scene.nodeOf("b");
  ASSERT_GE(b, 0);
  // b's origin: 1 unit along a's x axis, which points up and is twice as long.
  const Vec2 origin = scene.nodes()[static_cast<size_t>(b)].toRoot.apply({0, 0});
  EXPECT_NEAR(origin.x, 10, 1e-9);
  EXPECT_NEAR(origin.y, 2, 1e-9);
  const auto back = scene.parentTransform(b).inverse();
  ASSERT_TRUE(back.has_value());
  const Vec2 inA = back->apply(origin);
  EXPECT_NEAR(inA.x, 1, 1e-9);
  EXPECT_NEAR(inA.y, 0, 1e-9);
}

TEST_F(SceneTest, InvisibleSubPicturesAndTheirLinksAreNotInTheScene) {
  const Scene scene = build("root link a; a link b, vis off; b circle 3");
  EXPECT_EQ(scene.nodeOf("a"), -1);
  EXPECT_EQ(scene.nodeOf("b"), -1);
}

TEST_F(SceneTest, ClicksFindTheDetectableSubPictureUnderLinesAndInsideWindows) {
  const Scene scene = build("root link pick line framed;"
                            "pick box 40j40, det on, style none;"
                            "line figure -30 30;"
                            "framed link cat, pos 60j0, window 5j5, det on;"
                            "cat box 20j20");
  struct Case {
    double x, y;
    const char* name;
  };
  const Case cases[] = {
      {0, 0, "pick"},    // on the plain line, the area below it answers
      {10, 20, "pick"},  // inside the invisible detectable box
      {60, 0, "framed"}, // inside the window, through the child's drawing
      {75, 0, ""},       // outside the window the child is clipped away
      {90, 90, ""},      // nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(nameAt(scene, c.x, c.y), c.name);
  }
}

TEST_F(SceneTest, PerspectiveDropsPointsBehindTheEyeAndTheSplineEndsAtItsHalfWidth) {
  const Scene near = build("root link p; p persp 10 1, figure 0j0k0 1j0k5 1j0k20");
  const auto outlines = near.outlines(near.nodeOf("p"));
  ASSERT_EQ(outlines.size(), 1u);
  ASSERT_EQ(outlines[0].points.size(), 2u);      // the point at z 20 lies behind the eye
  EXPECT_NEAR(outlines[0].points[1].x, 2, 1e-9); // z 5 is half-way to the eye: twice as large

  const auto samples = Scene::splinePoints({20, {1, 1, 1, 3}, {1, -1, 1, 3}});
  EXPECT_DOUBLE_EQ(samples.front()[0], -20);
  EXPECT_DOUBLE_EQ(samples.back()[0], 20);
  EXPECT_DOUBLE_EQ(samples.back()[1], 0);
}

TEST_F(SceneTest, ClicksFindCirclesAndEllipsesByTheirCurve) {
  // An upright circle of radius 20 at (-50, 0), and an ellipse 30 by 10 turned by 90 degrees
  // (its long axis upright) at (50, 0); the tolerance is 0.5.
  const Scene scene = build("root link ring oval;"
                            "ring circle 20, pos -50j0, det on;"
                            "oval circle 30j10, orient 0j1, pos 50j0, det on");
  struct Case {
    const char* where;
    double x, y;
    const char* name;
  };
  const Case cases[] = {
      {"inside the circle", -50, 0, "ring"},
      {"on the circle's right edge", -30, 0, "ring"},
      {"just within the tolerance outside the circle", -29.6, 0, "ring"},
      {"beyond the tolerance outside the circle", -29.3, 0, ""},
      {"on the circle's diagonal", -50 + 14.1, 14.1, "ring"},
      {"beyond the diagonal", -50 + 14.6, 14.6, ""},
      {"up the ellipse's long axis", 50, 29, "oval"},
      {"beyond its top", 50, 30.8, ""},
      {"across its short axis", 59, 0, "oval"},
      {"beyond its side", 61, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(nameAt(scene, c.x, c.y), c.name);
  }
}

TEST_F(SceneTest, AllNodesOfAPictureBeyondTwentyThousandAreDrawnAndTheLastIsHit) {
  // 25 000 small detectable circles on a grid of 100 x 100 places, two units apart, all
  // linked to root in turn: the places fill two and a half times, later circles in front.
  constexpr int count = 25000;
  std::string links = "root link", parts;
  for (int i = 0; i < count; ++i) {
    const std::string name = "c" + std::to_string(i);
    links += " " + name;
    parts += name + " circle 0.5, det on, pos " + std::to_string(2 * (i % 100) - 100) + "j" +
             std::to_string(2 * ((i / 100) % 100) - 100) + ";";
  }
  const Scene scene = build(links + ";" + parts);
  EXPECT_FALSE(scene.truncated());
  EXPECT_EQ(scene.notice(), "");
  ASSERT_EQ(scene.nodes().size(), static_cast<size_t>(count) + 1);
  struct Case {
    double x, y;
    const char* name;
  };
  const Case cases[] = {
      {-100, -100, "c20000"}, // the third at the first place
      {98, -2, "c24999"},     // the last circle of all
      {98, 98, "c19999"},     // the last place is filled twice: the second is in front
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nameAt(scene, c.x, c.y), c.name);
  }
}

TEST_F(SceneTest, ACutSceneSaysWhatItLeavesOut) {
  std::string chain;
  for (int i = 0; i < 40; ++i)
    chain += "s" + std::to_string(i) + " link s" + std::to_string(i + 1) + ";";
  const Scene deep = build("root link s0 last;" + chain + "last circle 3");
  EXPECT_NE(deep.notice().find("deeper than 32"), std::string::npos) << deep.notice();
  // A link too deep leaves out that link alone: what comes after it is still drawn.
  EXPECT_GE(deep.nodeOf("last"), 0);
  EXPECT_EQ(build("root link a; a circle 2").notice(), "");
}

TEST_F(SceneTest, PlacingAgainMovesEveryPathToThePartAndWhatIsInsideIt) {
  Scene scene = build("root link a b; a link knob, pos 10j0; b link knob, scale 2;"
                      "knob link dot, pos 1j0; dot circle 1, pos 0j1; b +link far; far circle 1");
  SubPicture* knob = picture.find("knob");
  ASSERT_NE(knob, nullptr);
  knob->posX = 3;
  knob->posY = 4;
  const std::vector<int> moved = scene.placeAgain(*knob);
  ASSERT_EQ(moved.size(), 2u);
  // Placed again, the scene is the one built anew from the moved picture.
  const Scene fresh = Scene::build(picture);
  ASSERT_EQ(scene.nodes().size(), fresh.nodes().size());
  for (size_t i = 0; i < fresh.nodes().size(); ++i) {
    SCOPED_TRACE(fresh.nodes()[i].part->name);
    const Vec2 a = scene.nodes()[i].toRoot.apply({1, 1}), b = fresh.nodes()[i].toRoot.apply({1, 1});
    EXPECT_DOUBLE_EQ(a.x, b.x);
    EXPECT_DOUBLE_EQ(a.y, b.y);
    ASSERT_EQ(scene.nodes()[i].reach.has_value(), fresh.nodes()[i].reach.has_value());
    if (fresh.nodes()[i].reach) {
      EXPECT_DOUBLE_EQ(scene.nodes()[i].reach->left, fresh.nodes()[i].reach->left);
      EXPECT_DOUBLE_EQ(scene.nodes()[i].reach->top, fresh.nodes()[i].reach->top);
    }
  }
  // The dot drawn through a: a's position, the knob's new one and the dot's own.
  const int dotOfA = scene.nodeOf("dot");
  ASSERT_GE(dotOfA, 0);
  const Vec2 dot = scene.nodes()[static_cast<size_t>(dotOfA)].toRoot.apply({0, 0});
  EXPECT_NEAR(dot.x, 13, 1e-9);
  EXPECT_NEAR(dot.y, 5, 1e-9);
}

TEST_F(SceneTest, AttributesAreInheritedAsViewsIntoThePartsThatSetThem) {
  // A font name too long for a string's own buffer lives on the heap, where a view kept after
  // its part was assigned anew would look at freed bytes.
  const Scene scene =
      build("root link a; a link b, colour red, font \"a family with a long name\", tile 3;"
            "b link c, style dot, render solid; c circle 1");
  struct Case {
    const char* name;
    std::string_view colour, style, render, font;
    double tile;
  };
  const Case cases[] = {
      {.name = "root",
       .colour = "black",
       .style = "solid",
       .render = "none",
       .font = "",
       .tile = 0},
      {.name = "a",
       .colour = "red",
       .style = "solid",
       .render = "none",
       .font = "a family with a long name",
       .tile = 3},
      {.name = "c",
       .colour = "red",
       .style = "dot",
       .render = "solid",
       .font = "a family with a long name",
       .tile = 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int index = scene.nodeOf(c.name);
    ASSERT_GE(index, 0);
    const Attributes& got = scene.nodes()[static_cast<size_t>(index)].attributes;
    EXPECT_EQ(got.colour, c.colour);
    EXPECT_EQ(got.style, c.style);
    EXPECT_EQ(got.render, c.render);
    EXPECT_EQ(got.font, c.font);
    EXPECT_DOUBLE_EQ(got.tile, c.tile);
  }
  // Inherited, not copied: c's font is a's own string.
  const Attributes& ofC = scene.nodes()[static_cast<size_t>(scene.nodeOf("c"))].attributes;
  EXPECT_EQ(ofC.font.data(), picture.find("a")->font.data());
  EXPECT_EQ(ofC.style.data(), picture.find("b")->style.data());
}

TEST_F(SceneTest, PlacingAgainAfterADragTakesTheAttributesFromThePartAsItIsNow) {
  Scene scene = build("root link a; a link b, font \"a family with a long name\"; b circle 1");
  // A drag runs the position through the interpreter, which assigns the part anew from its
  // copy: the part's strings are other strings than those the scene was built with.
  std::vector<std::string> failed;
  interpreter.run("a pos 3j4", failed);
  ASSERT_EQ(failed, std::vector<std::string>{});
  (void)scene.placeAgain(*picture.find("a"));
  for (const char* name : {"a", "b"}) {
    SCOPED_TRACE(name);
    const Attributes& got = scene.nodes()[static_cast<size_t>(scene.nodeOf(name))].attributes;
    EXPECT_EQ(got.font.data(), picture.find("a")->font.data());
    EXPECT_EQ(got.font, "a family with a long name");
  }
}

// A node of a scene of a million sub-pictures: the attributes hold views, not strings.
static_assert(sizeof(Attributes) <= 4 * sizeof(std::string_view) + sizeof(double));
static_assert(sizeof(SceneNode) <= 200);
