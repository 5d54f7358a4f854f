#include "platform/engine/model/ClickPoint.h"
#include "platform/engine/model/Interpreter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

// A 400 x 400 canvas: two pixels a unit, the root origin at pixel (200, 200).
const ViewMapping view = ViewMapping::fit(400, 400);

// Any result text from the interpreter fails the test, so a mistyped request is not mistaken for
// an empty scene.
Scene sceneOf(Picture& picture, const std::string& request) {
  Interpreter interpreter{picture};
  std::vector<std::string> results;
  interpreter.run(request, results);
  EXPECT_EQ(results, std::vector<std::string>{}) << request;
  return Scene::build(picture);
}

} // namespace

TEST(ClickPoint, AClickLandsWhereItReachesTheSubPicture) {
  struct Case {
    const char* name;
    const char* request;
    std::optional<Vec2> local;
    std::optional<Vec2> pixel; ///< empty: no click reaches it
  };
  const Case cases[] = {
      {"its origin when nothing covers it", "root link a; a box 10j10, det on", {}, Vec2{200, 200}},
      {"a corner when another box covers its centre",
       "root link a b; a box 10j10, det on; b box 4j4, det on",
       {},
       Vec2{180, 220}},
      {"a corner when a clickable part beneath takes its centre",
       "root link b a; b box 2j2, det on; a box 4j4",
       {},
       Vec2{192, 208}},
      {"its own point when one is given", "root link a; a box 10j10, det on, pos 10j0", Vec2{5, 0},
       Vec2{230, 200}},
      {"nowhere when it is not in the picture", "root link b; b box 4j4, det on", {}, {}},
      {"nowhere when it lies out of a mouse's reach",
       "root link a; a box 10j10, det on, pos 1000000j0",
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture picture;
    const Scene scene = sceneOf(picture, c.request);
    const auto pixel = ClickPoint::on(scene, view, "a", c.local);
    ASSERT_EQ(pixel.has_value(), c.pixel.has_value());
    if (!pixel) continue;
    EXPECT_NEAR(pixel->x, c.pixel->x, 1e-9);
    EXPECT_NEAR(pixel->y, c.pixel->y, 1e-9);
    if (c.local) continue;
    // Without a point of its own, the click really reaches it: it is the clickable part there,
    // or no part is clickable there and it is the part drawn on top.
    const Vec2 at = view.toRoot(*pixel);
    const double tolerance = ClickPoint::pickPixels / view.scale;
    const int target = scene.hitTarget(at, tolerance);
    const int a = scene.nodeOf("a");
    EXPECT_TRUE(target == a || (target < 0 && scene.hit(at, tolerance) == a)) << target;
  }
}
