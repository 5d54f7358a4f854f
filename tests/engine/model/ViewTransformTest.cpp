/*
 * Checks the mapping between canvas pixels and picture coordinates as the view is zoomed, panned,
 * fitted and reset. A ViewTransform holds the zoom and pan; its mapping combines them with the
 * canvas size and an animation offset passed in on each call. Most checks take a mapping before
 * and after a change and compare where points land.
 */
#include "platform/engine/model/ViewTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kanvo;

namespace {

constexpr double width = 600, height = 400;

// Compares exactly, without a tolerance, because returning to the first view must not leave even a
// rounding error.
void expectSameMapping(const ViewMapping& a, const ViewMapping& b) {
  EXPECT_EQ(a.scale, b.scale);
  EXPECT_EQ(a.originX, b.originX);
  EXPECT_EQ(a.originY, b.originY);
}

} // namespace

TEST(ViewTransform, TheFirstViewIsTheFittedViewItself) {
  const ViewTransform view;
  EXPECT_TRUE(view.isFirstView());
  expectSameMapping(view.mapping(width, height, 12, -7), ViewMapping::fit(width, height, 12, -7));
}

TEST(ViewTransform, PixelsAndPictureCoordinatesAgreeAtEveryZoomAndPan) {
  struct Case {
    const char* name;
    double factor, aboutX, aboutY, panX, panY, offsetX, offsetY;
  };
  const Case cases[] = {
      {"zoomed in about the centre", 1.25, 300, 200, 0, 0, 0, 0},
      {"zoomed in about a corner", 4, 0, 0, 0, 0, 0, 0},
      {"zoomed out and panned", 0.5, 100, 350, -35, 80, 0, 0},
      {"zoomed with an animation offset", 2, 450, 50, 10, 10, 30, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewTransform view;
    // Taken before the zoom, as afterwards another point may lie at that pixel. The offset goes
    // into the zoom as well, since it shifts what lies under the mouse.
    const Vec2 under =
        view.mapping(width, height, c.offsetX, c.offsetY).toRoot({c.aboutX, c.aboutY});
    view.zoomAt(c.factor, c.aboutX, c.aboutY, width, height, c.offsetX, c.offsetY);
    const ViewMapping zoomed = view.mapping(width, height, c.offsetX, c.offsetY);
    // The point under the mouse stays under it, and the scale changed by the factor.
    const Vec2 still = zoomed.toPixel(under);
    EXPECT_NEAR(still.x, c.aboutX, 1e-9);
    EXPECT_NEAR(still.y, c.aboutY, 1e-9);
    // Each case starts from a new view, so the scale is the fitted one times the factor. The fit
    // here has no offset, which must not affect the scale.
    EXPECT_NEAR(zoomed.scale, ViewMapping::fit(width, height).scale * c.factor, 1e-12);
    view.panBy(c.panX, c.panY);
    const ViewMapping panned = view.mapping(width, height, c.offsetX, c.offsetY);
    for (const Vec2 p : {Vec2{0, 0}, Vec2{-100, 37.5}, Vec2{88, -12}}) {
      // A pan is measured in pixels: it moves every point by the same amount, whatever the zoom.
      const Vec2 pixel = panned.toPixel(p);
      EXPECT_NEAR(pixel.x, zoomed.toPixel(p).x + c.panX, 1e-9);
      EXPECT_NEAR(pixel.y, zoomed.toPixel(p).y + c.panY, 1e-9);
      const Vec2 back = panned.toRoot(pixel);
      EXPECT_NEAR(back.x, p.x, 1e-9);
      EXPECT_NEAR(back.y, p.y, 1e-9);
    }
  }
}

TEST(ViewTransform, StepsInAndOutAndResetComeBackToExactlyTheFirstView) {
  ViewTransform view;
  const ViewMapping first = view.mapping(width, height, 5, 5);
  for (int i = 0; i < 3; ++i) view.zoomAt(ViewTransform::step, 300, 200, width, height, 5, 5);
  // Multiplying by the step and by its inverse three times each may miss 1 by rounding, yet the
  // result must count as the first view and map exactly like it.
  for (int i = 0; i < 3; ++i) view.zoomAt(1 / ViewTransform::step, 300, 200, width, height, 5, 5);
  EXPECT_TRUE(view.isFirstView());
  expectSameMapping(view.mapping(width, height, 5, 5), first);

  view.zoomAt(3, 17, 390, width, height);
  view.panBy(-40, 12);
  EXPECT_FALSE(view.isFirstView());
  view.reset();
  EXPECT_TRUE(view.isFirstView());
  expectSameMapping(view.mapping(width, height, 5, 5), first);
}

TEST(ViewTransform, ZoomStaysWithinItsBoundsAndIgnoresNonsense) {
  ViewTransform view;
  // A hundred doublings run far past the limit, and the zoom must rest exactly on the bound; the
  // halvings then do the same at the lower end.
  for (int i = 0; i < 100; ++i) view.zoomAt(2, 0, 0, width, height);
  EXPECT_EQ(view.zoomFactor(), ViewTransform::mostZoom);
  for (int i = 0; i < 100; ++i) view.zoomAt(0.5, 0, 0, width, height);
  EXPECT_EQ(view.zoomFactor(), ViewTransform::leastZoom);
  const ViewMapping before = view.mapping(width, height);
  // Zero, negative, NaN and infinite factors leave the view unchanged.
  for (const double bad : {0.0, -2.0, std::nan(""), double(INFINITY)})
    view.zoomAt(bad, 10, 10, width, height);
  // One NaN discards the whole pan, including the valid 3 in y.
  view.panBy(std::nan(""), 3);
  expectSameMapping(view.mapping(width, height), before);
}

TEST(ViewTransform, FitShowsTheRectangleCentredAndLarge) {
  ViewTransform view;
  // 40 x 10 units around (50, 50): the width decides, at 90 % of the canvas.
  view.fit(30, 45, 70, 55, width, height);
  // 90 % of 600 is 540 pixels for 40 units, so 13.5 pixels a unit. The 10 units of height then
  // need 135 of the 400 pixels, which is why the width decides.
  const ViewMapping m = view.mapping(width, height);
  const Vec2 centre = m.toPixel({50, 50});
  EXPECT_NEAR(centre.x, width / 2, 1e-9);
  EXPECT_NEAR(centre.y, height / 2, 1e-9);
  EXPECT_NEAR((m.toPixel({70, 50}).x - m.toPixel({30, 50}).x), 0.9 * width, 1e-9);

  // Left and right are both 1. The view returns to the first view instead of keeping the fit made
  // above.
  view.fit(1, 1, 1, 5, width, height); // no width: nothing to fit
  EXPECT_TRUE(view.isFirstView());
}

// An animation step moves the picture by a distance on the picture: zoomed in, the same step
// moves it across as many more pixels as the zoom enlarges.
TEST(ViewTransform, AnAnimationStepMovesThePictureByItsOffsetTimesTheZoom) {
  const struct {
    const char* name;
    double zoom;
  } rows[] = {{"the first view", 1}, {"zoomed in", 2}, {"zoomed out", 0.5}};
  ViewTransform first;
  // Gives the pixels by which an offset alone moves the picture's origin; the difference removes
  // whatever the zoom itself contributes to its place.
  const auto shift = [&](const ViewTransform& view, double offsetX, double offsetY) {
    const Vec2 still = view.mapping(width, height).toPixel({0, 0});
    const Vec2 moved = view.mapping(width, height, offsetX, offsetY).toPixel({0, 0});
    return Vec2{moved.x - still.x, moved.y - still.y};
  };
  const Vec2 once = shift(first, 15, -10);
  // If the offset moved nothing, the products below would be zero and the comparison would prove
  // little.
  ASSERT_NE(once.x, 0);
  ASSERT_NE(once.y, 0);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ViewTransform view;
    view.zoomAt(row.zoom, width / 2, height / 2, width, height);
    const Vec2 moved = shift(view, 15, -10);
    EXPECT_NEAR(moved.x, row.zoom * once.x, 1e-9);
    EXPECT_NEAR(moved.y, row.zoom * once.y, 1e-9);
  }
}
