#include "platform/framework/DialogUnits.h"

#include <gtest/gtest.h>

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero) {
  struct Row {
    int a, b, c, expected;
  };
  const Row rows[] = {
      {5, 6, 4, 8},   {5, 13, 8, 8}, {3, 13, 8, 5},    {4, 13, 8, 7},     {-5, 6, 4, -8},
      {5, -6, 4, -8}, {1, 1, 0, 0},  {282, 6, 4, 423}, {290, 13, 8, 471},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(mulDiv(row.a, row.b, row.c), row.expected) << row.a << "*" << row.b << "/" << row.c;
  }
  // No overflow in the product.
  EXPECT_EQ(mulDiv(2000000000, 3, 4), 1500000000);
}

TEST(DialogUnits, BaseUnitsOfTheTemplateFont) {
  const DialogUnits standard("MS Sans Serif", 8);
  EXPECT_EQ(standard.baseX, 6);
  EXPECT_EQ(standard.baseY, 13);
  const CRect r = standard.toPixels(90, 115, 50, 15);
  EXPECT_EQ(r.left, 135);
  EXPECT_EQ(r.top, 187); // 186.875
  EXPECT_EQ(r.Width(), 75);
  EXPECT_EQ(r.Height(), 24); // 24.375

  const DialogUnits larger("MS Sans Serif", 12);
  EXPECT_EQ(larger.baseX, 9);
  EXPECT_EQ(larger.baseY, 20); // 19.5
}
