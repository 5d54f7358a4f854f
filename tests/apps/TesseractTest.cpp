// The tesseract's geometry on objects of the test's own: directions, the slot layout, the
// texts of squares and edges, and the three figure requests.

#include "apps/Tesseract.h"
#include "tests/apps/ApplicationFixture.h"
#include "tests/apps/TesseractGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace kanvo;

namespace {

TEST(Tesseract, StartsTowardsTheFirstAxis) {
  const Tesseract cube;
  EXPECT_EQ(cube.direction().x, 1.0);
  EXPECT_EQ(cube.direction().y, 0.0);
  // In square 0 all four coordinates start at -1, so with direction (1, 0) its first corner is
  // (-1-1, -1-1, -1), written -2j-2k-1. The text repeats that corner at the end to close the
  // square.
  EXPECT_EQ(std::string(cube.squareText(0).text()), "-2j-2k-1 0j-2k-1 0j0k-1 -2j0k-1 -2j-2k-1 ");
  // Each pair joins the same slot of squares 0 and 1, which differ in c2 alone, so every edge here
  // moves by (2, 0, 2).
  EXPECT_EQ(std::string(cube.edgesText(0, 1).text()),
            "-2j-2k-1 0j-2k1/0j-2k-1 2j-2k1/0j0k-1 2j0k1/-2j0k-1 0j0k1/");
}

TEST(Tesseract, SetDirectionScalesToLengthOne) {
  struct Case {
    VR point;
    VR expected;
  };
  // The tolerance of 1e-5 below fits expected values given to five decimals, such as 10/sqrt(104)
  // = 0.980581 for the point (10, 2).
  const Case cases[] = {
      {VR(3, 4), VR(0.6, 0.8)},
      {VR(-5, 0), VR(-1, 0)},
      {VR(10, 2), VR(0.98058, 0.19612)},
      {VR(0, -0.001), VR(0, -1)},
      // Squares that overflow or underflow do not lose the direction.
      {VR(1e300, 1e300), VR(std::sqrt(0.5), std::sqrt(0.5))},
      {VR(-1e300, 0), VR(-1, 0)},
      {VR(1e-200, 0), VR(1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.text().text());
    Tesseract cube;
    cube.setDirection(c.point);
    EXPECT_NEAR(cube.direction().x, c.expected.x, 1e-5) << c.point.text().text();
    EXPECT_NEAR(cube.direction().y, c.expected.y, 1e-5) << c.point.text().text();
  }
}

TEST(Tesseract, APointWithoutDirectionKeepsTheCubeAsItWas) {
  // Zero length, or a coordinate at infinity: no direction to take.
  const VR points[] = {VR(0, 0), VR(-0.0, 0), VR(INFINITY, 1), VR(0, -INFINITY)};
  for (const VR& point : points) {
    SCOPED_TRACE(point.text().text());
    Tesseract cube;
    // A direction other than the starting one is set first, so that falling back to (1, 0) would
    // fail the test as well as taking a bad direction.
    cube.setDirection(VR(3, 4));
    const std::string before = cube.squareText(1).text();
    cube.setDirection(point);
    EXPECT_EQ(cube.direction().x, 0.6);
    EXPECT_EQ(cube.direction().y, 0.8);
    // The corners are compared too, because an unchanged direction alone would not show that they
    // were left as they were.
    EXPECT_EQ(std::string(cube.squareText(1).text()), before);
  }
}

TEST(Tesseract, SlotsRunRoundTheirSquares) {
  // Square q holds c2 from bit 0 of q and c3 from bit 1; its slots go round (c0, c1).
  const double c01[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const VR directions[] = {VR(1, 0), VR(3, 4), VR(10, 2), VR(-1, -2)};
  for (const VR& d : directions) {
    SCOPED_TRACE(d.text().text());
    Tesseract cube;
    cube.setDirection(d);
    const VR u = cube.direction();
    for (int q = 0; q < 4; ++q) {
      const double c2 = (q & 1) != 0 ? 1 : -1;
      const double c3 = (q & 2) != 0 ? 1 : -1;
      for (int k = 0; k < 4; ++k) {
        // For direction (3, 4), u is (0.6, 0.8). Square 2 has c2 = -1 and c3 = 1, and its slot 1
        // has (c0, c1) = (1, -1), so vertex 9 is (1-0.6-0.8, -1-0.8+0.6, -1) = (-0.4, -1.2, -1).
        const V3& v = cube.vertex(4 * q + k);
        EXPECT_DOUBLE_EQ(v.x, c01[k][0] + c2 * u.x - c3 * u.y) << q << " " << k;
        EXPECT_DOUBLE_EQ(v.y, c01[k][1] + c2 * u.y + c3 * u.x) << q << " " << k;
        EXPECT_EQ(v.z, c2) << q << " " << k;
      }
    }
  }
}

using TesseractFigure = ApplicationFixture;

TEST_F(TesseractFigure, FromTheStartDirection) {
  const Tesseract cube;
  cube.sendFigure();
  // The first and last requests draw two closed squares each, 8 edges apiece; the middle one adds
  // the 16 edges that join matching slots of different squares.
  const std::vector<std::string> expected = {
      "tess figure -2j-2k-1 0j-2k-1 0j0k-1 -2j0k-1 -2j-2k-1 /0j-2k1 2j-2k1 2j0k1 0j0k1 0j-2k1 ;",
      "tess +figure -2j-2k-1 0j-2k1/0j-2k-1 2j-2k1/0j0k-1 2j0k1/-2j0k-1 0j0k1/-2j0k-1 "
      "0j0k1/0j0k-1 2j0k1/0j2k-1 2j2k1/-2j2k-1 0j2k1/-2j-2k-1 -2j0k-1/0j-2k-1 0j0k-1/0j0k-1 "
      "0j2k-1/-2j0k-1 -2j2k-1/0j0k1 0j-2k1/2j0k1 2j-2k1/2j2k1 2j0k1/0j2k1 0j0k1/;",
      "tess2 figure -2j0k-1 0j0k-1 0j2k-1 -2j2k-1 -2j0k-1 /0j0k1 2j0k1 2j2k1 0j2k1 0j0k1 ;",
  };
  EXPECT_EQ(requests(), expected);
}

TEST_F(TesseractFigure, TheThreeRequestsHoldTheThirtyTwoEdges) {
  // Directions off the axes, where no two corners fall on one point.
  const VR directions[] = {VR(10, 2), VR(3, 4), VR(-0.3, 0.7), VR(-1, -5)};
  for (const VR& d : directions) {
    SCOPED_TRACE(d.text().text());
    // Without this the requests of earlier directions would still be counted, and the check for
    // three would fail from the second direction on.
    Recorder::clearCalls();
    Tesseract cube;
    cube.setDirection(d);
    cube.sendFigure();
    const std::vector<std::string> sent = requests();
    ASSERT_EQ(sent.size(), 3u);
    const VR u = cube.direction();
    int kinds[4] = {};
    std::set<std::tuple<long, long, long, long, long, long>> edges;
    auto key = [](const Point3& p) {
      // Corners are compared in whole thousandths, so that small differences between computed
      // coordinates do not split one corner into two; -0.4 becomes -400.
      return std::tuple<long, long, long>(std::lround(p.x * 1000), std::lround(p.y * 1000),
                                          std::lround(p.z * 1000));
    };
    std::set<std::tuple<long, long, long>> corners;
    for (const std::string& request : sent) {
      for (const auto& run : figureRuns(request)) {
        // A run of five points gives four segments. Writing i + 1 on the left keeps an empty run
        // from wrapping the unsigned size.
        for (size_t i = 0; i + 1 < run.size(); ++i) {
          const int kind = edgeKind(run[i], run[i + 1], u.x, u.y, 0.002);
          // This must stop the test before the count below, as -1 is no index into kinds.
          ASSERT_GE(kind, 0) << request;
          ++kinds[kind];
          auto a = key(run[i]), b = key(run[i + 1]);
          // The ends are put in order so that an edge drawn in either direction gives the same
          // entry.
          if (b < a) std::swap(a, b);
          edges.insert(std::tuple_cat(a, b));
          corners.insert(key(run[i]));
          corners.insert(key(run[i + 1]));
        }
      }
    }
    // Sixteen corners with four edges each, every edge shared by two corners, make 32. The set
    // drops repeats while kinds counts each drawn segment, so 32 here and 4 times 8 below together
    // show that no edge is drawn twice.
    EXPECT_EQ(edges.size(), 32u) << d.text().text();
    EXPECT_EQ(corners.size(), 16u) << d.text().text();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(kinds[k], 8) << d.text().text() << " kind " << k;
  }
}

} // namespace
