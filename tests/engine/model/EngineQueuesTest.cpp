#include "platform/engine/model/EngineQueues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace kanvo;

namespace {

using Lines = std::vector<std::string>;
using Posted = HookGate::Posted;

std::string nameOf(Posted call) {
  switch (call) {
  case Posted::Batch: return "batch";
  case Posted::ResponseHook: return "response hook";
  case Posted::ManagerHook: return "manager hook";
  case Posted::HeldLines: return "held lines";
  case Posted::AppliedError: return "applied error";
  }
  return "?";
}

// The engine around the queues as a list of what they asked of it; a posted call waits here
// until the test turns the loop. A hook call may do what a client does inside one.
class RecordingHost : public EngineQueues::Host {
public:
  void post(Posted call) override {
    events.push_back("post " + nameOf(call));
    posted.push_back(call);
  }
  [[nodiscard]] bool loopRuns() const override { return true; }
  [[nodiscard]] bool hasResponseHook() const override { return true; }
  [[nodiscard]] bool hasManagerHook() const override { return true; }
  void callResponseHook() override {
    events.emplace_back("response hook");
    if (insideHook) std::exchange(insideHook, nullptr)();
    events.emplace_back("response hook returns");
  }
  void callManagerHook(bool open) override {
    events.emplace_back(open ? "manager open" : "manager close");
  }
  void ran() override { events.emplace_back("ran"); }
  void appliedRan() override { events.emplace_back("applied ran"); }
  void appliedErred(const ErrorRecord::Applied& error) override {
    events.push_back("applied erred at " + std::to_string(error.place.at) + ": " + error.request);
  }
  void hookReturned() override {}

  Lines events;
  std::deque<Posted> posted;
  /// What the next response hook call does, once.
  std::function<void()> insideHook;
};

class EngineQueuesTest : public ::testing::Test {
protected:
  // Delivers the posted calls in order, and those they post, until none waits.
  void turnTheLoop() {
    while (!host.posted.empty()) {
      const Posted call = host.posted.front();
      host.posted.pop_front();
      queues.due(call);
    }
  }
  // Every result line waiting, an answer marked so.
  Lines takeResults() {
    Lines lines;
    for (;;) {
      const EngineQueues::Result result = queues.takeResult();
      if (std::string(result.line.text()).empty()) return lines;
      lines.push_back(std::string(result.line.text()) + (result.answer ? " (answer)" : ""));
    }
  }
  Lines takeEvents() { return std::exchange(host.events, {}); }

  Picture picture;
  Interpreter interpreter{picture};
  ErrorRecord errors;
  RecordingHost host;
  EngineQueues queues{interpreter, errors, host};
};

} // namespace

// Requests queued one after another wake the loop once; Respond runs them now and calls the
// response hook, and the batch then finds nothing left to run.
TEST_F(EngineQueuesTest, RespondRunsTheQueuedRequestsAndCallsTheHookOnce) {
  queues.queue("a pos 3j4");
  queues.queue("a pos");
  EXPECT_TRUE(queues.busy());
  queues.respond();
  EXPECT_EQ(takeEvents(),
            (Lines{"post batch", "ran", "applied ran", "response hook", "response hook returns"}));
  EXPECT_EQ(takeResults(), Lines{"3j4"});
  turnTheLoop();
  EXPECT_EQ(takeEvents(), Lines{}) << "a pass with nothing to read";
  EXPECT_FALSE(queues.busy());
}

// The names of a list are the only results right after it; the lines of the requests queued
// in front of it come at the next turn of the loop, before those of later requests.
TEST_F(EngineQueuesTest, LinesHeldForAListComeAfterTheNamesAndBeforeLaterLines) {
  queues.queue("b pos 1j1");
  queues.queue("b pos");
  queues.listNames({"a", "b"});
  EXPECT_EQ(takeResults(), (Lines{"a (answer)", "b (answer)"}));
  queues.queue("c pos 2j2");
  queues.queue("c pos");
  EXPECT_TRUE(queues.busy());
  turnTheLoop();
  EXPECT_EQ(takeResults(), (Lines{"1j1", "2j2"}));
  const Lines events = takeEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "response hook"), 1);
  EXPECT_FALSE(queues.busy());
}

// A hook call never runs inside another: a Respond from inside one runs its requests and
// calls the hook once the running call has returned, at the next turn of the loop.
TEST_F(EngineQueuesTest, ARespondDuringAHookCallIsOwedToTheNextBatch) {
  host.insideHook = [this] {
    queues.queue("d pos 1j1");
    queues.queue("d pos");
    queues.respond();
    EXPECT_EQ(takeResults(), Lines{}) << "the requests ran inside the hook call";
  };
  queues.respond();
  EXPECT_EQ(takeEvents(),
            (Lines{"ran", "applied ran", "response hook", "post batch", "response hook returns"}));
  turnTheLoop();
  EXPECT_EQ(takeEvents(), (Lines{"ran", "applied ran", "response hook", "response hook returns"}));
  EXPECT_EQ(takeResults(), Lines{"1j1"});
}

// Requests a hook call queues wait for it to return; then a batch runs them and their lines
// lead to a hook call of their own.
TEST_F(EngineQueuesTest, RequestsQueuedDuringAHookCallRunInTheBatchAfterIt) {
  host.insideHook = [this] {
    queues.queue("f pos 4j4");
    queues.queue("f pos");
  };
  queues.input({"init"});
  turnTheLoop();
  EXPECT_EQ(takeEvents(),
            (Lines{"post response hook", "response hook", "response hook returns", "post batch",
                   "ran", "post response hook", "response hook", "response hook returns"}));
  EXPECT_EQ(takeResults(), Lines{"4j4"});
}

// A list asked for inside a hook call answers at once with the names it is given and runs
// nothing: the requests the call queued run in the batch after it, and their lines follow in a
// pass of their own.
TEST_F(EngineQueuesTest, AListInsideAHookCallRunsNoneOfTheRequestsItQueued) {
  Lines inCall;
  Lines eventsInCall;
  host.insideHook = [&] {
    queues.queue("g pos 5j5");
    queues.queue("g pos");
    queues.listNames({"root"});
    inCall = takeResults();
    eventsInCall = takeEvents();
  };
  queues.input({"init"});
  turnTheLoop();
  EXPECT_EQ(inCall, Lines{"root (answer)"});
  EXPECT_EQ(std::count(eventsInCall.begin(), eventsInCall.end(), "ran"), 0) << "ran in the call";
  const Lines after = takeEvents();
  EXPECT_EQ(std::count(after.begin(), after.end(), "ran"), 1);
  EXPECT_EQ(takeResults(), Lines{"5j5"});
  EXPECT_FALSE(queues.busy());
}

// The Client Manager asked for during a hook call opens after it; once the canvas has closed
// no hook is called any more.
TEST_F(EngineQueuesTest, TheManagerWaitsForAHookCallAndNoHookFollowsTheClose) {
  host.insideHook = [this] { queues.manager(true); };
  queues.input({"init"});
  turnTheLoop();
  EXPECT_EQ(takeEvents(), (Lines{"post response hook", "response hook", "response hook returns",
                                 "post manager hook", "manager open"}));
  (void)queues.takeResponse();
  queues.stopped();
  EXPECT_EQ(takeEvents(), Lines{"manager close"});
  queues.input({"late"});
  queues.queue("e pos 1j1");
  queues.respond();
  turnTheLoop();
  const Lines events = takeEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "response hook"), 0);
}

// The first error of the request the Client Manager applied is told at the next turn of the
// loop, with its request; a request that went wrong unapplied keeps its places for the session
// log until its pass is written.
TEST_F(EngineQueuesTest, TheAppliedRequestsErrorIsToldAndThePassKeepsItsTexts) {
  queues.queue("a foo 1");
  queues.queue("b pos 1j1; b bar 2");
  errors.applying(queues.takeLastQueued());
  EXPECT_FALSE(queues.takeLastQueued()) << "the applied request is taken once";
  queues.respond();
  turnTheLoop();
  const Lines events = takeEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "applied erred at 13: b pos 1j1; b bar 2"), 1);
  EXPECT_EQ(queues.passRequest(0), "a foo 1");
  EXPECT_EQ(queues.passRequest(1), "b pos 1j1; b bar 2");
  EXPECT_EQ(queues.passRequestErrors(0), (std::vector<Failure::Place>{{2, 3}}));
  queues.passWritten();
  EXPECT_EQ(errors.placesOf(0), std::vector<Failure::Place>{}) << "kept after its pass";
  EXPECT_EQ(queues.passRequest(0), "");
  EXPECT_EQ(queues.passRequestErrors(0), std::vector<Failure::Place>{});
  queues.queue("c pos 2j2");
  EXPECT_EQ(queues.passRequest(0), "c pos 2j2") << "the next pass begins with the next request";
}

// While code that runs long lets the loop turn, the posted calls that come due wait: a batch
// and the hook call after it run once the code is done, in the order they came, as they would
// have run had the code been quick; nothing is posted twice meanwhile.
TEST_F(EngineQueuesTest, PostedCallsWaitWhileCodeThatRunsLongTurnsTheLoop) {
  queues.queue("h pos 6j6");
  queues.holdPosted();
  turnTheLoop();
  queues.queue("h pos");
  turnTheLoop();
  EXPECT_EQ(takeEvents(), Lines{"post batch"}) << "ran while held, or posted again";
  EXPECT_TRUE(queues.busy());
  queues.releasePosted();
  turnTheLoop();
  EXPECT_EQ(takeEvents(), (Lines{"post batch", "ran", "post response hook", "response hook",
                                 "response hook returns"}));
  EXPECT_EQ(takeResults(), Lines{"6j6"});
  EXPECT_FALSE(queues.busy());
}
