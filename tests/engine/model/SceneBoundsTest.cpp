/*
 * Runs request texts through an interpreter into a fresh picture, builds a scene from it and
 * compares the bounds of that scene with the expected edges. The table covers drawings about the
 * origin and away from it, a scene that draws nothing, and one whose transforms overflow.
 */
#include "platform/engine/model/SceneBounds.h"
#include "platform/engine/model/Interpreter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

// A chain of sub-pictures from n0, each scaled and skewed by the largest factors inside the one
// before, ending in a box: its transforms overflow to infinite and undefined values.
std::string overflowingChain() {
  std::string text;
  // Thirty scales of 10^7 alone make 10^210, which a double still holds; the skews have to carry
  // the values past its limit of about 1.8 * 10^308.
  constexpr int depth = 30;
  for (int i = 0; i < depth; ++i)
    text += "n" + std::to_string(i) + " scale 10000000, skew 10000000 10000000, link n" +
            std::to_string(i + 1) + ";";
  return text + "n" + std::to_string(depth) + " box 5;";
}

} // namespace

TEST(SceneBounds, TheBoundsHoldEveryPointTheSceneDraws) {
  struct Case {
    const char* name;
    std::string request;
    std::optional<SceneBounds> bounds; ///< empty: nothing drawn
  };
  // The box 2j2 at 30j-20 spans 28 to 32 across and -22 to -18 up, so together with the first box
  // the edges are -10, -22, 32 and 10.
  const Case cases[] = {
      {"one box about the origin", "root link a; a box 10j10", SceneBounds{-10, -10, 10, 10}},
      {"two boxes apart", "root link a b; a box 10j10; b box 2j2, pos 30j-20",
       SceneBounds{-10, -22, 32, 10}},
      {"a picture that draws nothing", "root link a", std::nullopt},
      {"what overflows is passed over, linked first",
       "root link n0 a; a box 10j10;" + overflowingChain(), SceneBounds{-10, -10, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture picture;
    Interpreter interpreter{picture};
    std::vector<std::string> results;
    interpreter.run(c.request, results);
    ASSERT_EQ(results, std::vector<std::string>{});
    const auto bounds = SceneBounds::of(Scene::build(picture));
    ASSERT_EQ(bounds.has_value(), c.bounds.has_value());
    if (!bounds) continue;
    EXPECT_DOUBLE_EQ(bounds->left, c.bounds->left);
    EXPECT_DOUBLE_EQ(bounds->bottom, c.bounds->bottom);
    EXPECT_DOUBLE_EQ(bounds->right, c.bounds->right);
    EXPECT_DOUBLE_EQ(bounds->top, c.bounds->top);
  }
}
