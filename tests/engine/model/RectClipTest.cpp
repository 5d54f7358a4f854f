/*
 * Checks the clipping of polygons and polylines against one 10 by 10 square. Each test walks a
 * table of shapes and names the current case in its trace. Polygons are judged by the area that is
 * left, polylines by the number of runs and the points in each, and the returned points must lie
 * in the square.
 */
#include "platform/engine/model/RectClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace kanvo;

namespace {

using Points = std::vector<Vec2>;

const ClipRect square{0, 0, 10, 10};

// Twice the signed area of a polygon.
double area(const Points& p) {
  double sum = 0;
  // j trails i by one and starts at the last point, so the closing edge counts too. With no points
  // the loop does not run.
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    sum += p[j].x * p[i].y - p[i].x * p[j].y;
  return std::fabs(sum) / 2;
}

// The margin of 1e-9 on each side absorbs rounding in computed cut points. An empty list passes.
bool insideSquare(const Points& points) {
  for (const Vec2& p : points)
    if (!ClipRect{-1e-9, -1e-9, 10 + 1e-9, 10 + 1e-9}.contains(p)) return false;
  return true;
}

} // namespace

TEST(RectClip, AreasKeepWhatLiesInsideTheRectangle) {
  struct Case {
    const char* name;
    Points polygon;
    double area;
  };
  // The triangle's long side is the line x + y = 10, which halves the square: 50. The sliver is 1
  // high and crosses the full width: 10.
  const Case cases[] = {
      {"inside", {{2, 2}, {8, 2}, {8, 8}, {2, 8}}, 36},
      {"around", {{-1e15, -1e15}, {1e15, -1e15}, {1e15, 1e15}, {-1e15, 1e15}}, 100},
      {"half over the left edge", {{-5, 0}, {5, 0}, {5, 10}, {-5, 10}}, 50},
      {"a triangle cut along its long side", {{-10, 0}, {10, 0}, {-10, 20}}, 50},
      {"outside", {{20, 20}, {30, 20}, {30, 30}}, 0},
      {"a thin sliver far across", {{-1e14, 5}, {1e14, 5}, {1e14, 6}, {-1e14, 6}}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Points cut = RectClip::polygon(c.polygon, square);
    EXPECT_TRUE(insideSquare(cut));
    EXPECT_NEAR(cut.empty() ? 0 : area(cut), c.area, 1e-6);
  }
}

TEST(RectClip, LinesAreCutIntoTheRunsInsideTheRectangle) {
  struct Case {
    const char* name;
    Points line;
    std::vector<size_t> runs; ///< the number of points of each run
  };
  // Cut points count as points of a run. "in, along and out" enters at (0, 5) and leaves at (10,
  // 6), which with its two inner points makes 4.
  const Case cases[] = {
      {"inside", {{1, 1}, {2, 2}, {3, 1}}, {3}},
      {"across", {{-1e15, 5}, {1e15, 5}}, {2}},
      {"out and back in", {{5, 5}, {5, 20}, {6, 20}, {6, 5}}, {2, 2}},
      {"passing by", {{-5, -5}, {20, -5}}, {}},
      {"one point inside", {{3, 3}}, {1}},
      {"one point outside", {{30, 3}}, {}},
      {"in, along and out", {{-5, 5}, {5, 5}, {5, 6}, {15, 6}}, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto runs = RectClip::polyline(c.line, square);
    // A differing count must stop the test here, since the loop indexes c.runs by the position in
    // runs.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].size(), c.runs[i]);
      EXPECT_TRUE(insideSquare(runs[i]));
    }
  }
}
