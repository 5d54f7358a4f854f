// The figure application against the recording engine: what each response sends, queries,
// posts and adds, with exact texts.

#include "tests/apps/ApplicationFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

class MyApp : public ApplicationFixture {
protected:
  void SetUp() override {
    ApplicationFixture::SetUp();
    select("myApp");
  }
};

TEST_F(MyApp, PivotReaimsTheFigureAndMovesTheHand) {
  struct Case {
    std::string argument;
    std::initializer_list<std::string> orientation; // the engine's answer to "oscar orient;"
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"3j4", {"1j0", "W"}, {"oscar orient 3j4 W;", "hand figure 0 60j80;"}},
      {"3.7j-2.2", {"1j0", "W"}, {"oscar orient 3.7j-2.2 W;", "hand figure 0 60j-40;"}},
      // Truncation toward zero, not rounding down.
      {"-0.9j-1.5", {"1j0", "W"}, {"oscar orient -0.9j-1.5 W;", "hand figure 0 0j-20;"}},
      {"2j3", {"0j1", "deg"}, {"oscar orient 2j3 deg;", "hand figure 0 40j60;"}},
      // An answer of one word, or none, leaves the second word empty.
      {"3.7j-2.2", {"1j0"}, {"oscar orient 3.7j-2.2 ;", "hand figure 0 60j-40;"}},
      {"3j4", {}, {"oscar orient 3j4 ;", "hand figure 0 60j80;"}},
      // Coordinates far outside the integer point's range are held at its bounds.
      {"9e300j-9e300",
       {"1j0", "W"},
       {"oscar orient 9e300j-9e300 W;", "hand figure 0 2147483647j-2147483648;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    Recorder::reset();
    passes().clear();
    Recorder::answerQuery("oscar orient;", c.orientation);
    respond("pivot", c.argument);
    EXPECT_EQ(requests(), c.expected) << c.argument;
    EXPECT_EQ(Recorder::argsOf("Query"), std::vector<std::string>{"oscar orient;"});
    ASSERT_EQ(passes().size(), 1u);
    // The query is immediate: only the two queued requests reach the request log.
    EXPECT_EQ(passes()[0].requests, c.expected);
    EXPECT_EQ(passes()[0].responses, (std::vector<std::string>{"pivot", c.argument}));
    EXPECT_TRUE(passes()[0].results.empty()) << "the query's answer is not a result";
  }
}

TEST_F(MyApp, TrigTurnsTheOrientationByOneStep) {
  struct Case {
    std::initializer_list<std::string> orientation;
    std::string expected;
  };
  const Case cases[] = {
      {{"1j0", "W"}, "oscar orient 1.000j0.100 W;"},
      {{"0j1", "W"}, "oscar orient -0.100j1.000 W;"},
      // Both coordinates whole: no decimals.
      {{"10j0", "W"}, "oscar orient 10j1 W;"},
      // Not rescaled: the length grows with every step.
      {{"1.000j0.100", "W"}, "oscar orient 0.990j0.200 W;"},
      {{"0j1"}, "oscar orient -0.100j1.000 ;"},
      // No answer at all reads as the origin, which stays where it is.
      {{}, "oscar orient 0j0 ;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Recorder::reset();
    Recorder::answerQuery("oscar orient;", c.orientation);
    respond("trig", "ignored");
    EXPECT_EQ(requests(), std::vector<std::string>{c.expected});
    EXPECT_EQ(Recorder::argsOf("Query"), std::vector<std::string>{"oscar orient;"});
  }
}

TEST_F(MyApp, SwitchesAndNamesThatMatchNoMethod) {
  struct Case {
    std::string response;
    std::vector<std::string> requests;
    std::vector<std::string> results;
  };
  const Case cases[] = {
      {"oscar", {"pivot vis on;"}, {"Pivot now shown"}},
      {"Nopivot", {"pivot vis off;"}, {}},
      {"Pivot", {"pivot vis on;"}, {}},
      // Names are compared exactly.
      {"PIVOT", {}, {}},
      {"nopivot", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.response);
    Recorder::reset();
    passes().clear();
    respond(c.response, "3j4");
    EXPECT_EQ(requests(), c.requests) << c.response;
    EXPECT_TRUE(Recorder::argsOf("Query").empty()) << c.response;
    ASSERT_EQ(passes().size(), 1u);
    EXPECT_EQ(passes()[0].requests, c.requests) << c.response;
    EXPECT_EQ(passes()[0].results, c.results) << c.response;
  }
}

TEST_F(MyApp, AnimatePostsFiveTimesAndSendsNothing) {
  respond("Animate");
  EXPECT_EQ(Recorder::argsOf("Post"), std::vector<std::string>(5, "-2j3 0.4"));
  EXPECT_TRUE(requests().empty());
}

TEST_F(MyApp, CloseDeselectsWithinThePass) {
  Recorder::queueResponses({"Close", "x", "oscar", "1j1"});
  Recorder::engine()->responseHook();
  EXPECT_EQ(theAdmin->currentAppl, nullptr);
  EXPECT_EQ(Recorder::argsOf("SetTitle"), std::vector<std::string>{"untitled"});
  // The inner pass of the deselection drained the queue and emptied the logs; the outer pass
  // then logged the line it already held, and nothing was called for it or after it.
  ASSERT_EQ(passes().size(), 2u);
  EXPECT_EQ(passes()[0].responses, (std::vector<std::string>{"Close", "oscar", "1j1"}));
  EXPECT_EQ(passes()[1].responses, std::vector<std::string>{"x"});
  EXPECT_TRUE(requests().empty());
}

TEST_F(MyApp, InitSwitchesTracingOnAndOpensItsScript) {
  struct Case {
    std::string file; // the content of myApp.kvs in the working directory; none when empty
    std::vector<std::string> requests;
    std::vector<std::string> results;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"Kanvo script file\noscar figure 0 10;\npivot det on;\n",
       {"oscar figure 0 10;", "pivot det on;"},
       {"Opened script: myApp.kvs"},
       {}},
      {"", {}, {}, {"File 'myApp.kvs' is not a Kanvo input file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Recorder::reset();
    ScriptedUi::reset();
    passes().clear();
    std::filesystem::remove(folder / "myApp.kvs");
    if (!c.file.empty()) writeFile("myApp.kvs", c.file);
    LogCapture log;
    respond("init");
    EXPECT_TRUE(traceQueues);
    EXPECT_EQ(requests(), c.requests);
    ASSERT_EQ(passes().size(), 1u);
    EXPECT_EQ(passes()[0].results, c.results);
    std::vector<std::string> shown;
    for (const ShownMessage& m : ScriptedUi::messages()) shown.push_back(m.text);
    EXPECT_EQ(shown, c.messages);
    // Tracing is on from this pass on.
    EXPECT_EQ(log.linesStartingWith("Client response----:").size(), 1u);
  }
}

} // namespace
