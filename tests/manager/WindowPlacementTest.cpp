/*
 * Checks the window placement functions with real dialogs: adding a window's screen origin to a
 * point, placing a window relative to its parent, and pulling a window back into the work area.
 * The fixture registers one small template before each test, builds windows from it at chosen
 * screen positions, and reads their rectangles back. Each test walks a table of cases and makes a
 * fresh window per row, so no row depends on where an earlier one ended.
 */
#include "manager/WindowPlacement.h"

#include "platform/framework/CDialog.h"
#include "platform/framework/DialogTemplate.h"
#include "platform/framework/Resources.h"
#include "tests/manager/ManagerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kanvo;

namespace {

constexpr int plainTemplateId = 901;

// A plain window of its own template, so that placement is seen apart from the Client Manager.
const DialogTemplate& plainTemplate() {
  // Static, because SetUp hands out its address: the same object must outlive every test that
  // registers it.
  static const DialogTemplate plain{plainTemplateId,
                                    "plain",
                                    "MS Sans Serif",
                                    8,
                                    100,
                                    60,
                                    WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                    0,
                                    {},
                                    {},
                                    {}};
  return plain;
}

class WindowPlacementTest : public ::testing::Test {
protected:
  void SetUp() override { Resources::addDialog(&plainTemplate()); }

  // Needs the template SetUp registered. SWP_NOSIZE makes the two zero extents ignored, so the
  // window moves to the given point and keeps its size.
  std::unique_ptr<CDialog> makeWindow(CWnd* parent, POINT at) {
    auto window = std::make_unique<CDialog>(plainTemplateId, parent);
    window->Create(plainTemplateId, parent);
    window->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return window;
  }
  static RECT rectOf(const CWnd& window) {
    RECT rect;
    window.GetWindowRect(&rect);
    return rect;
  }
};

TEST_F(WindowPlacementTest, OffsetAddsTheWindowsScreenOrigin) {
  struct Case {
    POINT window;
    POINT point;
    POINT expected;
  };
  const Case cases[] = {
      {{100, 50}, {600, 0}, {700, 50}},
      {{0, 0}, {600, 0}, {600, 0}},
      {{300, 200}, {-20, -30}, {280, 170}},
  };
  for (const Case& c : cases) {
    // The row number is the distance from the array's start, which works only because c is a
    // reference into the array, not a copy.
    SCOPED_TRACE("row " + std::to_string(&c - cases));
    auto window = makeWindow(nullptr, c.window);
    const POINT got = offsetByWindowOrigin(c.point, window.get());
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
  }
}

TEST_F(WindowPlacementTest, PlacesRelativeToTheParentOrOnTheScreen) {
  auto parent = makeWindow(nullptr, {100, 50});
  struct Case {
    CWnd* parent;
    POINT expected;
  };
  // With the parent at (100, 50), the offset (600, 0) lands at (700, 50); without a parent it is
  // taken as a screen position.
  const Case cases[] = {{parent.get(), {700, 50}}, {nullptr, {600, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - cases));
    // The start at (10, 10) differs from both expected places, so a call that moved nothing would
    // fail.
    auto window = makeWindow(c.parent, {10, 10});
    const RECT before = rectOf(*window);
    placeRelativeToParent(window.get(), {600, 0});
    const RECT after = rectOf(*window);
    EXPECT_EQ(after.left, c.expected.x);
    EXPECT_EQ(after.top, c.expected.y);
    // The size stays.
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  }
}

TEST_F(WindowPlacementTest, AWindowOffTheWorkAreaIsMovedJustEnoughToShowWhole) {
  RECT area;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0));
  // Measures the size that the windows below share, since they come from the same template.
  auto probe = makeWindow(nullptr, {0, 0});
  const RECT size = rectOf(*probe);
  const int width = size.right - size.left;
  const int height = size.bottom - size.top;
  ASSERT_LT(width, area.right - area.left);
  struct Case {
    const char* name;
    POINT placed;
    POINT expected;
  };
  // Expected places derive from the work area read above, so they hold on any screen. For a right
  // edge of 1000 and a width of 200, a window placed at 900 must move to 800, with its top
  // unchanged.
  const Case cases[] = {
      {"inside", {area.left + 10, area.top + 20}, {area.left + 10, area.top + 20}},
      {"past the right edge", {area.right - width / 2, area.top}, {area.right - width, area.top}},
      {"past the bottom", {area.left, area.bottom - 5}, {area.left, area.bottom - height}},
      {"above and left", {area.left - 40, area.top - 30}, {area.left, area.top}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = makeWindow(nullptr, c.placed);
    keepInWorkArea(window.get());
    const RECT after = rectOf(*window);
    EXPECT_EQ(after.left, c.expected.x);
    EXPECT_EQ(after.top, c.expected.y);
    EXPECT_EQ(after.right - after.left, width) << "the size stays";
  }
}

} // namespace
