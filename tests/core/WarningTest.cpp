/*
 * Checks that a Warning gathers what is streamed into it and writes it as one prefixed line when
 * it is destroyed: a temporary at the end of its statement, a named one at the end of its scope.
 */
#include "core/Warning.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace kanvo;

TEST(Warning, WritesOneWholeLineAfterTheProgramsPrefix) {
  std::ostringstream to;
  Warning(to) << "application module " << 3 << " not loaded: " << std::string("why");
  EXPECT_EQ(to.str(), "runkanvo: application module 3 not loaded: why\n");
}

TEST(Warning, ALineIsWrittenOnlyWhenItIsWhole) {
  std::ostringstream to;
  {
    Warning first(to);
    first << "first, ";
    Warning(to) << "second";
    first << "still first";
  }
  EXPECT_EQ(to.str(), "runkanvo: second\nrunkanvo: first, still first\n");
}

TEST(Warning, GoesToTheStandardErrorStreamUnlessToldOtherwise) {
  testing::internal::CaptureStderr();
  Warning() << "no per-user folder";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "runkanvo: no per-user folder\n");
}
