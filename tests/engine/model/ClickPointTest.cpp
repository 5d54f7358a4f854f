/*
 * Builds small scenes from request text and checks which pixel a click should use to reach
 * sub-picture "a", if there is one. Where the pixel was chosen without a given point, it is fed
 * back through the scene's own hit test, so the choice and the picking must agree.
 */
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
  // With two pixels a unit, (180, 220) lies 10 units left of and below the origin, a corner of the
  // box that the smaller "b" leaves free. Local point 5 in a box at 10 is 15 units right: 200 + 30
  // = 230.
  const Case cases[] = {
      {"its origin when nothing covers it", "root link a; a box 10j10, det on", {}, Vec2{200, 200}},
      {"a corner when another box covers its centre",
       "root link a b; a box 10j10, det on; b box 4j4, det on",
       {},
       Vec2{180, 220}},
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
    // Without a point of its own, the click really reaches it.
    if (c.local) continue;
    // The pick tolerance is in pixels, so it is divided by the scale to match the root units of
    // the point.
    const int target = scene.hitTarget(view.toRoot(*pixel), ClickPoint::pickPixels / view.scale);
    EXPECT_EQ(target, scene.nodeOf("a"));
  }
}
