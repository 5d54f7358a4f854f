/*
 * Checks that the status is 0 after a reset, ignores fail(0) and keeps 3 when fail(1) follows.
 */
#include "platform/services/ExitStatus.h"

#include <gtest/gtest.h>

using namespace kanvo;

TEST(ExitStatus, KeepsTheFirstFailure) {
  ExitStatus::reset();
  EXPECT_EQ(ExitStatus::status(), 0);
  ExitStatus::fail(0);
  EXPECT_EQ(ExitStatus::status(), 0);
  ExitStatus::fail(3);
  ExitStatus::fail(1);
  EXPECT_EQ(ExitStatus::status(), 3);
  ExitStatus::reset();
  EXPECT_EQ(ExitStatus::status(), 0);
}
