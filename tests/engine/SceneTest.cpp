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
