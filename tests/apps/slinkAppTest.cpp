// The image frame application against the recording engine: the set-up requests and the
// frame arithmetic, with exact texts.

#include "tests/apps/ApplicationFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

class SlinkApp : public ApplicationFixture {
protected:
  void SetUp() override {
    ApplicationFixture::SetUp();
    select("slinkApp");
  }
};

TEST_F(SlinkApp, InitLoadsTheImageThenSendsTheThreeSetUpRequests) {
  const std::vector<std::string> setUp = {
      "root link frame;", "frame locate 0, link cat, window 7j13;", "cat det off, image \"Cat3\";"};
  // Every init does it all again.
  for (int round = 0; round < 2; ++round) {
    Recorder::reset();
    passes().clear();
    respond("init");
    std::vector<std::string> expected = {"LoadImageA Cat3.bmp"};
    for (const std::string& r : setUp) expected.push_back("RequestQ " + r);
    EXPECT_EQ(Recorder::calls(), expected);
    ASSERT_EQ(passes().size(), 1u);
    EXPECT_EQ(passes()[0].requests, setUp);
  }
}

TEST_F(SlinkApp, FrameMovesByTheAnswersLeadingInteger) {
  struct Case {
    std::string argument;
    std::initializer_list<std::string> position; // the engine's answer to "frame pos;"
    std::string expected;
  };
  const Case cases[] = {
      {"30j-40", {"100"}, "frame pos 123j73;"},
      {"30j-40", {"100j5"}, "frame pos 123j73;"},
      // Only the leading integer counts, added to both coordinates.
      {"30j-40", {"12j34"}, "frame pos 35j-15;"},
      {"30j-40", {"  -3", "99"}, "frame pos 20j-30;"},
      // No answer: n is 0; a zero coordinate takes the positive offset.
      {"0j0", {}, "frame pos 7j13;"},
      {"-5j5", {"x12"}, "frame pos 2j-8;"},
      // One coordinate not whole: three decimals for both.
      {"2.5j1", {"10"}, "frame pos 5.500j-2.000;"},
      // A text that is no point reads as the origin.
      {"nowhere", {"1"}, "frame pos 8j14;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    Recorder::reset();
    Recorder::answerQuery("frame pos;", c.position);
    respond("frame", c.argument);
    EXPECT_EQ(requests(), std::vector<std::string>{c.expected}) << c.argument;
    EXPECT_EQ(Recorder::argsOf("Query"), std::vector<std::string>{"frame pos;"});
  }
}

} // namespace
