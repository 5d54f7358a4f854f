#include "platform/engine/model/SessionTrace.h"

#include <gtest/gtest.h>

using namespace kanvo;

namespace {

// Writes each finished line as "kind text", with the pass times numbered.
class SessionTraceTest : public ::testing::Test, public SessionTrace::Engine {
protected:
  std::vector<std::string> lines;
  int clock = 0;
  std::vector<std::string> queued; ///< the requests of the open pass, as the engine holds them
  SessionTrace trace{*this};

  void traceLine(SessionLine::Kind kind, std::string_view text) override {
    lines.push_back(shown({kind, std::string(text)}));
  }
  std::string traceTime() override { return "t" + std::to_string(++clock); }
  std::string_view passRequest(size_t index) const override {
    return std::string_view(queued.at(index));
  }
  std::vector<Failure::Place> passRequestErrors(size_t) const override { return {}; }
  void passWritten() override { queued.clear(); }

  void queue(const std::string& request) {
    queued.push_back(request);
    trace.requestQueued();
  }

  static std::string shown(const SessionLine& line) {
    switch (line.kind) {
    case SessionLine::Kind::Pass: return "pass " + line.text;
    case SessionLine::Kind::Response: return "response " + line.text;
    case SessionLine::Kind::Request: return "request " + line.text;
    case SessionLine::Kind::Result: return "result " + line.text;
    case SessionLine::Kind::Log: return "log " + line.text;
    case SessionLine::Kind::Caret: return "caret " + line.text;
    }
    return "";
  }
  // The client's dispatch as the engine sees it: responses until an empty one, then results
  // until an empty one.
  void dispatch(const std::vector<std::string>& responses,
                const std::vector<std::string>& results) {
    for (const std::string& r : responses) trace.responseTaken(r);
    trace.responseTaken("");
    for (const std::string& r : results) trace.resultTaken(r, false);
    trace.resultTaken("", false);
  }
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(SessionTraceTest, AHookCallIsOnePassWithWhatCrossedTheQueues) {
  queue("a vis on;"); // applied in the dialog before the pass
  trace.hookStarted();
  trace.responseTaken("pivot");
  trace.resultTaken("1j0", true); // the answer to a query inside the method
  trace.resultTaken("", true);
  queue("oscar orient 3j4 0;");
  trace.responseTaken("3j4");
  trace.responseTaken("");
  trace.resultTaken("Error: unknown operation", false);
  trace.resultTaken("", false);
  trace.hookEnded();
  EXPECT_EQ(lines,
            (Lines{"pass t1", "request a vis on;", "response pivot", "request oscar orient 3j4 0;",
                   "response 3j4", "result Error: unknown operation"}));
}

TEST_F(SessionTraceTest, EveryHookCallIsAPassEvenAnEmptyOne) {
  trace.hookStarted();
  dispatch({}, {});
  trace.hookEnded();
  trace.hookStarted();
  trace.hookEnded();
  EXPECT_EQ(lines, (Lines{"pass t1", "pass t2"}));
}

TEST_F(SessionTraceTest, PassesOutsideAHookEndWhenBothQueuesAreReadEmpty) {
  // Selecting an application runs a pass straight from the dialog; reading the sub-picture
  // names afterwards is no pass.
  trace.logged("Client application begins: myApp");
  dispatch({"init"}, {"done"});
  trace.resultTaken("root", true);
  trace.resultTaken("", true);
  EXPECT_EQ(lines, (Lines{"log Client application begins: myApp", "pass t1", "response init",
                          "result done"}));
}

TEST_F(SessionTraceTest, NestedPassesInsideAHookStayInItsPass) {
  trace.hookStarted();
  trace.responseTaken("Close");
  trace.responseTaken("x");
  dispatch({}, {}); // the inner pass of a selection made by the method
  trace.responseTaken("");
  trace.resultTaken("", false);
  trace.hookEnded();
  EXPECT_EQ(lines, (Lines{"pass t1", "response Close", "response x"}));
  trace.hookEnded(); // an unmatched end changes nothing
  EXPECT_EQ(lines.size(), 3u);
}

TEST(SessionTraceCarets, StandUnderTheOffendingTokensOfTheRowTheLogShows) {
  struct Case {
    const char* request;
    std::vector<Failure::Place> places;
    const char* line;
  };
  const Case cases[] = {
      {"a foo 1;", {{2, 3}}, "  ^^^"},
      {"a foo; b vis maybe;", {{2, 3}, {13, 5}}, "  ^^^        ^^^^^"},
      // A line break is shown as three columns, and a character of several bytes as one.
      {"a;\nb foo", {{5, 3}}, "       ^^^"},
      {"a;\r\nb foo", {{6, 3}}, "       ^^^"},
      {"t text \"\xc3\xa9\"; t foo", {{15, 3}}, "              ^^^"},
      // A place of no length still shows one caret.
      {"a", {{1, 0}}, " ^"},
      // A tab stands under a tab, so both rows reach the same tab stop.
      {"a\tfoo 1;", {{2, 3}}, " \t^^^"},
      {"\ta\t\tb foo", {{6, 3}}, "\t \t\t  ^^^"},
      // A wide character takes two columns, a combining mark none.
      {"t text \"\xe6\xbc\xa2\xe5\xad\x97\"; t foo", {{19, 3}}, "                 ^^^"},
      {"t text \"e\xcc\x81\"; t foo", {{16, 3}}, "              ^^^"},
      {"\xf0\x9f\x8c\x8d x", {{5, 1}}, "   ^"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    EXPECT_EQ(SessionTrace::caretLine(c.request, c.places), c.line);
  }
}

TEST(SessionTraceCarets, FollowTheRequestThatErred) {
  struct CaretEngine : SessionTrace::Engine {
    void traceLine(SessionLine::Kind kind, std::string_view text) override {
      lines.push_back((kind == SessionLine::Kind::Caret ? "caret " : "") + std::string(text));
    }
    std::string traceTime() override { return "t"; }
    std::string_view passRequest(size_t i) const override { return queued[i]; }
    std::vector<Failure::Place> passRequestErrors(size_t i) const override {
      return i == 1 ? std::vector<Failure::Place>{{2, 3}} : std::vector<Failure::Place>{};
    }
    void passWritten() override {}

    std::vector<std::string> lines;
    std::vector<std::string> queued{"fine", "a foo"};
  } engine;
  SessionTrace trace(engine);
  trace.hookStarted();
  trace.requestQueued();
  trace.requestQueued();
  trace.hookEnded();
  EXPECT_EQ(engine.lines, (std::vector<std::string>{"t", "fine", "a foo", "caret   ^^^"}));
}

// A line logged while a pass runs (a method that failed, an application chosen by a method)
// stands under that pass's header, where it happened among the pass's lines; one logged
// between passes stands where it came.
TEST_F(SessionTraceTest, ALineLoggedDuringAPassStandsInThatPass) {
  trace.hookStarted();
  trace.responseTaken("pivot");
  trace.logged("Error: method 'pivot' of application 'myApp' failed: no");
  trace.responseTaken("3j4");
  trace.responseTaken("");
  trace.resultTaken("", false);
  trace.hookEnded();
  trace.logged("between the passes");
  dispatch({"init"}, {});
  EXPECT_EQ(lines, (Lines{"pass t1", "response pivot",
                          "log Error: method 'pivot' of application 'myApp' failed: no",
                          "response 3j4", "log between the passes", "pass t2", "response init"}));
}
