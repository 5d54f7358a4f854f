/*
 * Checks the recording engine, which notes the calls made on a KVIfc and answers them with lines
 * the test has chosen. A test sets up answers or reactions through the static Recorder functions,
 * calls the engine, then reads back the calls or the lines still waiting. That state is shared by
 * the whole process, so the fixture resets it before and after each test.
 */
#include "platform/recorder/Recorder.h"

#include <gmock/gmock.h>

#include <memory>
#include <sstream>

using namespace kanvo;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The recording engine on its own: no administrator is attached to these engine objects.
class RecorderTest : public ::testing::Test {
protected:
  void SetUp() override {
    Recorder::reset();
    engine = std::make_unique<KVIfc>();
  }
  void TearDown() override {
    // The engine goes first, so that nothing its destruction leaves in the recorder outlives the
    // reset.
    engine.reset();
    Recorder::reset();
  }
  std::unique_ptr<KVIfc> engine;
};

TEST_F(RecorderTest, EveryCallIsRecordedInOrderWithItsArgument) {
  std::ostringstream out;
  engine->Clear();
  engine->SetTitle("myApp");
  engine->Log("a line");
  engine->RequestQ("a b;");
  engine->RequestQ("");
  engine->Query("oscar orient;");
  engine->Respond();
  engine->ListSubpix();
  engine->ListImages();
  engine->LoadImageA("Cat3.bmp");
  // The argument text joins both values: the point (3, -4) reads 3j-4, followed by the float 0.25.
  engine->Post(VX{3, -4}, 0.25f);
  engine->Save(out);
  engine->DoCanvas();
  EXPECT_THAT(Recorder::calls(),
              ElementsAre("Clear", "SetTitle myApp", "Log a line", "RequestQ a b;", "RequestQ ",
                          "Query oscar orient;", "Respond", "ListSubpix", "ListImages",
                          "LoadImageA Cat3.bmp", "Post 3j-4 0.25", "Save", "DoCanvas"));
  EXPECT_THAT(Recorder::argsOf("RequestQ"), ElementsAre("a b;", ""));
  // A call without an argument counts as one empty string, whereas an operation that was not
  // called gives an empty list.
  EXPECT_THAT(Recorder::argsOf("Respond"), ElementsAre(""));
  EXPECT_THAT(Recorder::argsOf("Request"), IsEmpty());
  Recorder::clearCalls();
  EXPECT_THAT(Recorder::calls(), IsEmpty());
}

TEST_F(RecorderTest, QueuedLinesComeOutInOrderThenEmpty) {
  Recorder::queueResponses({"pivot", "3j4"});
  Recorder::queueResults({"r"});
  EXPECT_STREQ(engine->ResponseQ(), "pivot");
  EXPECT_THAT(Recorder::pendingResponses(), ElementsAre("3j4"));
  EXPECT_STREQ(engine->ResponseQ(), "3j4");
  EXPECT_STREQ(engine->ResponseQ(), "");
  EXPECT_STREQ(engine->ResultQ(), "r");
  EXPECT_STREQ(engine->ResultQ(), "");
  // Taking lines from either queue is not itself recorded as a call.
  EXPECT_THAT(Recorder::calls(), IsEmpty());
}

// Answers to the same query are used in turn and the last one repeats: the three oscar queries
// give 1j0, 0j1 and 0j1 again. The unknown query adds no line, and new lines queue up behind the
// one already waiting.
TEST_F(RecorderTest, QueriesAndListsAnswerWithTheChosenLines) {
  Recorder::answerQuery("oscar orient;", {"1j0", "0"});
  Recorder::answerQuery("oscar orient;", {"0j1", "0"});
  Recorder::setSubpictures({"root", "oscar"});
  Recorder::setImages({"Cat3"});
  Recorder::queueResults({"waiting"});
  engine->Query("oscar orient;");
  engine->Query("unknown;");
  engine->Query("oscar orient;");
  engine->Query("oscar orient;");
  engine->ListSubpix();
  engine->ListImages();
  EXPECT_THAT(Recorder::pendingResults(),
              ElementsAre("waiting", "1j0", "0", "0j1", "0", "0j1", "0", "root", "oscar", "Cat3"));
}

TEST_F(RecorderTest, SaveWritesTheChosenTextOrFails) {
  struct Case {
    bool fail;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fail ? "a failing save" : "a save");
    Recorder::setSaveText("a;\nb;\n", c.fail);
    std::ostringstream out;
    engine->Save(out);
    // The text arrives in both cases; a failing save differs only in leaving the stream bad.
    EXPECT_EQ(out.str(), "a;\nb;\n");
    EXPECT_EQ(out.bad(), c.fail);
  }
}

TEST_F(RecorderTest, DoCanvasPlaysTheTestsLoopAndCallsReact) {
  std::vector<std::string> seen;
  Recorder::onCall([&](const std::string& op, const std::string& arg) {
    seen.push_back(op + "/" + arg);
    if (op == "SetTitle") Recorder::queueResponses({"init"});
  });
  KVIfc* played = nullptr;
  Recorder::onDoCanvas([&](KVIfc& canvasEngine) {
    played = &canvasEngine;
    canvasEngine.SetTitle("x");
  });
  engine->DoCanvas();
  EXPECT_EQ(played, engine.get());
  // DoCanvas is reported before its loop runs, so it precedes the SetTitle made inside that loop.
  EXPECT_THAT(seen, ElementsAre("DoCanvas/", "SetTitle/x"));
  EXPECT_THAT(Recorder::pendingResponses(), ElementsAre("init"));
}

TEST_F(RecorderTest, TheLiveEngineIsTheOneMadeLastAndResetKeepsIt) {
  EXPECT_EQ(Recorder::engine(), engine.get());
  EXPECT_EQ(engine->responseHook, nullptr);
  EXPECT_EQ(engine->managerHook, nullptr);
  // A waiting line and a recorded call give the reset something to clear.
  Recorder::queueResponses({"left"});
  engine->Clear();
  Recorder::reset();
  EXPECT_EQ(Recorder::engine(), engine.get());
  EXPECT_THAT(Recorder::calls(), IsEmpty());
  EXPECT_THAT(Recorder::pendingResponses(), IsEmpty());
  engine.reset();
  EXPECT_EQ(Recorder::engine(), nullptr);
}

} // namespace
