#include "platform/engine/canvas/AnimationSteps.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kanvo;

// Timed steps move the view one by one, each saying so; a step dropped by a clearing never
// comes, though its timer runs out later than the steps posted after it.
TEST(AnimationSteps, TimedStepsMoveTheViewOneByOneAndAClearingDropsTheWaitingOnes) {
  AnimationSteps steps;
  QSignalSpy moved(&steps, &AnimationSteps::moved);
  steps.post(1, 2, 0.01f);
  steps.post(10, 20, 0.01f);
  EXPECT_EQ(moved.count(), 0) << "moved before the loop started";
  steps.start(false);
  ASSERT_TRUE(QTest::qWaitFor([&moved] { return moved.count() == 2; }, 5000));
  EXPECT_DOUBLE_EQ(steps.offsetX(), 11);
  EXPECT_DOUBLE_EQ(steps.offsetY(), 22);

  steps.post(1000, 1000, 0.05f);
  steps.clear();
  steps.post(3, 4, 0.01f);
  // Posted after the dropped step's time has passed, so its arrival proves that one stayed out.
  steps.post(5, 6, 0.08f);
  ASSERT_TRUE(QTest::qWaitFor([&moved] { return moved.count() == 4; }, 5000));
  EXPECT_DOUBLE_EQ(steps.offsetX(), 8);
  EXPECT_DOUBLE_EQ(steps.offsetY(), 10);
  steps.stop();
}

// Applied at once, every step moves the view as it is posted.
TEST(AnimationSteps, StepsAppliedAtOnceMoveTheViewAsTheyArePosted) {
  AnimationSteps steps;
  QSignalSpy moved(&steps, &AnimationSteps::moved);
  steps.start(true);
  moved.clear();
  steps.post(-2, 3, 0.4f);
  EXPECT_EQ(moved.count(), 1);
  steps.post(-2, 3, 0.4f);
  EXPECT_EQ(moved.count(), 2);
  EXPECT_DOUBLE_EQ(steps.offsetX(), -4);
  EXPECT_DOUBLE_EQ(steps.offsetY(), 6);
}
