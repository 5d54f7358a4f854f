/*
 * Pins down how points turn into text and back, and how a vector is scaled to length one. The
 * tests are tables of inputs with the exact text or numbers expected; very large values are
 * compared with what snprintf prints. Writing and reading meet in one round trip, which holds only
 * within the limits of both: three decimals on the way out, eight characters per number on the way
 * in.
 */
#include "core/Points.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double largest = std::numeric_limits<double>::max();

TEST(PointsTest, IntegerPointText) {
  const struct {
    VX point;
    const char* expected;
  } cases[] = {
      {{0, 0}, "0j0"},
      {{-2, 3}, "-2j3"},
      {{INT_MIN, INT_MAX}, "-2147483648j2147483647"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_STREQ(c.point.text().text(), c.expected);
  }
}

// One coordinate decides the form of both: 3.5 turns -4 into -4.000. Whole also means within the
// range of int, so 2147483647 is printed without decimals but 2147483648 gets three.
TEST(PointsTest, RealPointTextIsWholeOnlyWhenBothCoordinatesAre) {
  const struct {
    VR point;
    const char* expected;
  } cases[] = {
      {{3, -4}, "3j-4"},
      {{3.5, -4}, "3.500j-4.000"},
      {{0.1, 0}, "0.100j0.000"},
      {{2, 0}, "2j0"},
      {{1e10, 0}, "10000000000.000j0.000"},
      {{1.0 / 3, 2.0 / 3}, "0.333j0.667"},
      {{2147483647, -2147483648.0}, "2147483647j-2147483648"},
      {{2147483648.0, 0}, "2147483648.000j0.000"},
      {{-2147483649.0, 0}, "-2147483649.000j0.000"},
      {{inf, 1}, "infj1.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_STREQ(c.point.text().text(), c.expected);
  }
}

TEST(PointsTest, SpacePointTextIsWholeOnlyWhenAllCoordinatesAre) {
  const struct {
    V3 point;
    const char* expected;
  } cases[] = {
      {{2, 0, 0}, "2j0k0"},
      {{2, 0, 0.25}, "2.000j0.000k0.250"},
      {{1, 1, 1}, "1j1k1"},
      {{1, -1, 0.5}, "1.000j-1.000k0.500"},
      {{0.5, 1, 1}, "0.500j1.000k1.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_STREQ(c.point.text().text(), c.expected);
  }
}

TEST(PointsTest, TextsOfAnyMagnitudeAreComplete) {
  // The three-decimal form of the largest doubles runs to over 300 digits per coordinate.
  const double values[] = {largest, -largest, 1e308, -1e300, 123456789012345.678};
  // The longest text here has three numbers of up to 314 characters, two letters and the closing
  // NUL, 945 in all.
  std::vector<char> expected(1200);
  for (double a : values) {
    for (double b : values) {
      std::snprintf(expected.data(), expected.size(), "%.3fj%.3f", a, b);
      ASSERT_STREQ(VR(a, b).text().text(), expected.data());
      std::snprintf(expected.data(), expected.size(), "%.3fj%.3fk%.3f", a, b, -a);
      // The extra parentheses keep the commas inside the braces from splitting the macro's
      // argument.
      ASSERT_STREQ((V3{a, b, -a}.text().text()), expected.data());
    }
  }
  const V3 extreme{-largest, -largest, -largest};
  // 314 is a minus sign, 309 digits, the point and three decimals; the 2 counts the letters j and
  // k.
  EXPECT_EQ(extreme.text().length(), 3 * 314 + 2);
}

TEST(PointsTest, EachTextIsItsOwnString) {
  // The forms are composed in one reused buffer; the results must not share it.
  const String first = VR(1, 2).text();
  const String second = V3{3, 4, 5}.text();
  const String third = VX{6, 7}.text();
  EXPECT_STREQ(first.text(), "1j2");
  EXPECT_STREQ(second.text(), "3j4k5");
  EXPECT_STREQ(third.text(), "6j7");
}

// The eight-character limit counts sign and point, and the j must follow at once. "1234.5678j1"
// gives 1234.567, then meets 8 instead of j, so y is 0. An unfinished exponent is consumed but
// ignored: "1ej5" gives 1 and 5. Without a number in front, y stays 0 too, as in "j4".
// Hexadecimal, inf and nan are not numbers here, though 1e999 overflows to infinity.
TEST(PointsTest, ReaderTakesTwoDecimalNumbersOfEightCharacters) {
  const struct {
    const char* text;
    double x;
    double y;
  } cases[] = {
      {"3.7j-2.2", 3.7, -2.2},
      {" 3j 4", 3, 4},
      {"3 j4", 3, 0},
      {"3j", 3, 0},
      {"5", 5, 0},
      {"j4", 0, 0},
      {"abc", 0, 0},
      {"", 0, 0},
      {"1234.5678j1", 1234.567, 0},
      {"-1234.567j2", -1234.56, 0},
      {"12345678j9", 12345678, 9},
      {"123456789j9", 12345678, 0},
      {"\t+.5j\n-.25e1", 0.5, -2.5},
      {"1e5j2E-1", 1e5, 0.2},
      {"5.j.5x", 5, 0.5},
      {"1ej5", 1, 5},
      {"1e+j5", 1, 5},
      {"-j5", 0, 0},
      {".j5", 0, 0},
      {"1e999j1e-999", inf, 0},
      {"-1e999j2", -inf, 2},
      {"0x10j5", 0, 0},
      {"infj3", 0, 0},
      {"nanj2", 0, 0},
      {"3j-inf", 3, 0},
      {"1234567e5j1", 1234567, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const VR point{String(c.text)};
    EXPECT_EQ(point.x, c.x) << '[' << c.text << ']';
    EXPECT_EQ(point.y, c.y) << '[' << c.text << ']';
  }
}

// -0.0006 is written as -0.001 and 0.0004 as 0.000. The rows stay within the reader's eight
// characters per number; a longer text such as -1234.567 would lose its last digit.
TEST(PointsTest, WrittenTextReadsBackRoundedToThreeDecimals) {
  const struct {
    VR point;
    double x;
    double y;
  } cases[] = {
      {{1.0 / 3, 2.0 / 3}, 0.333, 0.667},
      {{-1.25, 7}, -1.25, 7},
      {{12, -34}, 12, -34},
      {{0.0004, -0.0006}, 0, -0.001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point.text().text());
    const VR read{c.point.text()};
    EXPECT_EQ(read.x, c.x) << c.point.text().text();
    EXPECT_EQ(read.y, c.y) << c.point.text().text();
  }
}

// Squaring 1e-200 underflows to zero and squaring 1e200 overflows to infinity, so a plain root of
// the summed squares would fail these rows. The zero vector has no direction and stays zero.
TEST(PointsTest, UnitVectorHasLengthOneAndTheSameDirection) {
  const double half = std::sqrt(0.5);
  const struct {
    VR point;
    double x;
    double y;
  } cases[] = {
      {{3, 4}, 0.6, 0.8},
      {{-5, 0}, -1, 0},
      {{0, 2}, 0, 1},
      {{1e-200, 0}, 1, 0},
      {{1e200, 1e200}, half, half},
      {{-1e-170, 1e-170}, -half, half},
      {{0, 0}, 0, 0},
  };
  for (const auto& c : cases) {
    // The row number is a pointer difference, so c must remain a reference into cases, not a copy.
    SCOPED_TRACE("row " + std::to_string(&c - cases));
    const VR unit = unitVector(c.point);
    EXPECT_DOUBLE_EQ(unit.x, c.x) << c.point.x << ',' << c.point.y;
    EXPECT_DOUBLE_EQ(unit.y, c.y) << c.point.x << ',' << c.point.y;
  }
}

} // namespace
