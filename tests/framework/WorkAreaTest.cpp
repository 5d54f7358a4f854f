/*
 * Checks, on plain rectangles without a real window, that a window is shifted into the usable
 * screen area and keeps its size.
 */
#include "platform/framework/WorkArea.h"

#include <gtest/gtest.h>

#include <string>

using namespace kanvo;

TEST(WorkArea, AWindowMovesJustEnoughToLieInsideTheArea) {
  const RECT area{0, 30, 1366, 768}; // a panel along the top
  struct Case {
    const char* name;
    RECT window;
    RECT fitted;
  };
  // Past the right edge, the width of 900 stays and the left becomes 1366 - 900 = 466. A window
  // larger than the area is not shrunk: it is aligned with the left or top edge and sticks out on
  // the far side, as 0 to 1400 does.
  const Case cases[] = {
      {"inside already", {600, 30, 1000, 500}, {600, 30, 1000, 500}},
      {"past the right edge", {600, 30, 1500, 500}, {466, 30, 1366, 500}},
      {"past the bottom", {100, 500, 300, 900}, {100, 368, 300, 768}},
      {"above and left of it", {-50, 0, 150, 200}, {0, 30, 200, 230}},
      {"past two edges", {1300, 700, 1400, 800}, {1266, 668, 1366, 768}},
      {"wider than the area", {200, 30, 1600, 400}, {0, 30, 1400, 400}},
      {"taller than the area", {0, 100, 100, 1000}, {0, 30, 100, 930}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RECT got = WorkArea::fitted(c.window, area);
    EXPECT_EQ(got.left, c.fitted.left);
    EXPECT_EQ(got.top, c.fitted.top);
    EXPECT_EQ(got.right, c.fitted.right);
    EXPECT_EQ(got.bottom, c.fitted.bottom);
  }
}
