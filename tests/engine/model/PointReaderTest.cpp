/*
 * Checks that PointReader::point() reads one to three coordinates and their number, or gives an
 * empty optional, and that text() writes two coordinates back.
 */
#include "platform/engine/model/PointReader.h"

#include <gtest/gtest.h>

using namespace kanvo;

TEST(PointReader, ReadsTheThreePointForms) {
  struct Case {
    const char* text;
    bool valid;
    double x, y, z;
    int dimensions;
  };
  const Case cases[] = {
      {"0", true, 0, 0, 0, 1},
      {"-20", true, -20, 0, 0, 1},
      {"3j-4", true, 3, -4, 0, 2},
      {"0j-2k1", true, 0, -2, 1, 3},
      {"+1.5j.25", true, 1.5, 0.25, 0, 2},
      {"1j1k1", true, 1, 1, 1, 3},
      {"", false, 0, 0, 0, 0},
      {"j3", false, 0, 0, 0, 0},
      {"3j", false, 0, 0, 0, 0},
      {"1k2", false, 0, 0, 0, 0},
      {"1e5", false, 0, 0, 0, 0},
      {"1jx", false, 0, 0, 0, 0},
      {"1j2k3k4", false, 0, 0, 0, 0},
      {"99999999999", false, 0, 0, 0, 0},
      {"-", false, 0, 0, 0, 0},
      {".", false, 0, 0, 0, 0},
      {"nan", false, 0, 0, 0, 0},
      {"1 j2", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto p = PointReader::point(c.text);
    ASSERT_EQ(p.has_value(), c.valid);
    // p is empty for the refused texts, and the checks below would dereference it.
    if (!c.valid) continue;
    EXPECT_DOUBLE_EQ(p->x, c.x);
    EXPECT_DOUBLE_EQ(p->y, c.y);
    EXPECT_DOUBLE_EQ(p->z, c.z);
    EXPECT_EQ(p->dimensions, c.dimensions);
  }
}

TEST(PointReader, WritesRoundedPointTexts) {
  struct Case {
    double x, y;
    const char* text;
  };
  // Numbers very close to whole ones are written as whole, so 2.9999999 becomes 3. If either
  // coordinate is not whole, both get three decimals, as in -2.000, and -0.0001 rounds to a zero
  // without its sign.
  const Case cases[] = {
      {3, 4, "3j4"},
      {2.9999999, 4.0000001, "3j4"},
      {-0.0001, 0.5, "0.000j0.500"},
      {5.5, -2, "5.500j-2.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PointReader::text(c.x, c.y), c.text);
  }
}
