/*
 * Pins the arithmetic that turns dialog units into pixels: the rounding of mulDiv, the conversion
 * of a rectangle, and the base units taken from a font's measurements. Horizontal values are
 * scaled by baseX / 4 and vertical ones by baseY / 8.
 */
#include "platform/framework/DialogUnits.h"

#include <gtest/gtest.h>

using namespace kanvo;

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero) {
  struct Row {
    int a, b, c, expected;
  };
  // 5*6/4 is 7.5 and gives 8, its negative gives -8, and 290*13/8 is 471.25 and gives 471. A zero
  // divisor gives 0.
  const Row rows[] = {
      {5, 6, 4, 8},   {5, 13, 8, 8}, {3, 13, 8, 5},    {4, 13, 8, 7},     {-5, 6, 4, -8},
      {5, -6, 4, -8}, {1, 1, 0, 0},  {282, 6, 4, 423}, {290, 13, 8, 471},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.a << "*" << row.b << "/" << row.c);
    EXPECT_EQ(mulDiv(row.a, row.b, row.c), row.expected);
  }
  // No overflow in the product.
  EXPECT_EQ(mulDiv(2000000000, 3, 4), 1500000000);
}

TEST(DialogUnits, RectanglesRoundEachEdgeFromTheBaseUnits) {
  const DialogUnits standard(6, 13);
  const CRect r = standard.toPixels(90, 115, 50, 15);
  EXPECT_EQ(r.left, 135);
  EXPECT_EQ(r.top, 187); // 186.875
  EXPECT_EQ(r.Width(), 75);
  EXPECT_EQ(r.Height(), 24); // 24.375
}

TEST(DialogUnits, BaseUnitsComeFromTheLettersOfTheFont) {
  struct Row {
    const char* name;
    double letters; // width of the 52 letters together
    int height;
    int baseX, baseY;
  };
  // The width is first rounded up to a whole pixel, then divided by 52 and rounded to the nearest:
  // 337.2 becomes 338, which is 6.5 a letter and gives 7. A height of 0 gives 1.
  const Row rows[] = {
      {"six pixels a letter", 312, 13, 6, 13},
      {"a wider face", 352.9, 13, 7, 13},    // 6.79 a letter; 353 pixels in all
      {"just under a half", 337, 14, 6, 14}, // 6.48 a letter
      {"a half rounds up", 338, 14, 7, 14},  // 6.5 a letter
      {"a fraction is a whole pixel", 337.2, 14, 7, 14},
      {"a tiny font", 10, 3, 0, 3},
      {"no height", 312, 0, 6, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const DialogUnits units = DialogUnits::fromLetters(row.letters, row.height);
    EXPECT_EQ(units.baseX, row.baseX);
    EXPECT_EQ(units.baseY, row.baseY);
  }
}
