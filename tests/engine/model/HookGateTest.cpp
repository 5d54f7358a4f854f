/*
 * Drives HookGate through what it decides: whether a hook may be called now, is owed until the
 * running hook call ends or is dropped after a stop, which posted calls already wait, and whether
 * a Respond is owed. The first test replays rows of steps through run and compares the last
 * verdict, the state reached and what the last leave handed back. The other tests call the gate
 * directly, and the death tests cover the order of enter, leave and stop that callers must keep.
 */
#include "platform/engine/model/HookGate.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace kanvo;

namespace {

using State = HookGate::State;
using Verdict = HookGate::Verdict;
using Posted = HookGate::Posted;

// The calls a row can make on the gate, held as data. The two AskManager steps reach the same
// method and differ only in its flag, true for open and false for close.
enum class Step { Enter, Leave, AskResponse, AskManagerOpen, AskManagerClose, OweRespond, Stop };

struct Outcome {
  // Stays empty when no step asks for a hook.
  std::optional<Verdict> lastVerdict; ///< of the last hook asked for
  HookGate::Owed lastOwed;            ///< of the last hook call that returned
};

// Replays the steps in order on the caller's gate, so its state can still be read afterwards. A
// later ask or Leave overwrites the outcome of an earlier one, and requestsWaiting goes to every
// Leave in the row.
Outcome run(HookGate& gate, const std::vector<Step>& steps, bool requestsWaiting) {
  Outcome outcome;
  for (const Step step : steps) {
    switch (step) {
    case Step::Enter: gate.enter(); break;
    case Step::Leave: outcome.lastOwed = gate.leave(requestsWaiting); break;
    case Step::AskResponse: outcome.lastVerdict = gate.responseHook(); break;
    case Step::AskManagerOpen: outcome.lastVerdict = gate.managerHook(true); break;
    case Step::AskManagerClose: outcome.lastVerdict = gate.managerHook(false); break;
    case Step::OweRespond: gate.oweRespond(); break;
    case Step::Stop: gate.stop(); break;
    }
  }
  return outcome;
}

} // namespace

TEST(HookGate, HooksAreCalledWhenOpenOwedDuringAHookCallAndDroppedOnceStopped) {
  // The defaults describe an open gate that says Call and owes nothing, so a row spells out only
  // what differs from that.
  struct Row {
    const char* name;
    std::vector<Step> steps;
    bool requestsWaiting = false;
    Verdict verdict = Verdict::Call;
    State state = State::Open;
    HookGate::Owed owed{}; ///< when the last hook call returned
  };
  using S = Step;
  // In "what was owed is paid once" the first Leave hands back the response hook asked for during
  // the call. The second Leave replaces that with an empty Owed, which the row expects, while the
  // verdict stays Owed because nothing was asked after it.
  const Row rows[] = {
      {.name = "a response hook while open is called", .steps = {S::AskResponse}},
      {.name = "a manager hook while open is called", .steps = {S::AskManagerOpen}},
      {.name = "a hook call runs: the gate is in the hook",
       .steps = {S::AskResponse, S::Enter},
       .state = State::InHook},
      {.name = "a response hook asked during one is owed for its end",
       .steps = {S::Enter, S::AskResponse, S::Leave},
       .verdict = Verdict::Owed,
       .owed = {.responseHook = true}},
      {.name = "the Client Manager asked during a hook call opens after it",
       .steps = {S::Enter, S::AskManagerOpen, S::Leave},
       .verdict = Verdict::Owed,
       .owed = {.managerHook = true}},
      {.name = "a close asked during a hook call is not owed",
       .steps = {S::Enter, S::AskManagerClose, S::Leave},
       .verdict = Verdict::Owed},
      {.name = "a close after an open during one call keeps the open owed",
       .steps = {S::Enter, S::AskManagerOpen, S::AskManagerClose, S::Leave},
       .verdict = Verdict::Owed,
       .owed = {.managerHook = true}},
      {.name = "requests queued during a hook call owe a batch",
       .steps = {S::Enter, S::Leave},
       .requestsWaiting = true,
       .owed = {.batch = true}},
      {.name = "a Respond during a hook call owes a batch",
       .steps = {S::Enter, S::OweRespond, S::Leave},
       .owed = {.batch = true}},
      {.name = "what was owed is paid once",
       .steps = {S::Enter, S::AskResponse, S::Leave, S::Enter, S::Leave},
       .verdict = Verdict::Owed},
      {.name = "no response hook once stopped",
       .steps = {S::Stop, S::AskResponse},
       .verdict = Verdict::Drop,
       .state = State::Stopped},
      {.name = "no manager hook once stopped",
       .steps = {S::Stop, S::AskManagerOpen},
       .verdict = Verdict::Drop,
       .state = State::Stopped},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HookGate gate;
    const Outcome outcome = run(gate, row.steps, row.requestsWaiting);
    // Rows such as Enter then Leave ask for no hook; Call stands in for the absent verdict and
    // matches the row's default.
    EXPECT_EQ(outcome.lastVerdict.value_or(Verdict::Call), row.verdict);
    EXPECT_EQ(gate.state(), row.state);
    EXPECT_EQ(outcome.lastOwed.batch, row.owed.batch);
    EXPECT_EQ(outcome.lastOwed.responseHook, row.owed.responseHook);
    EXPECT_EQ(outcome.lastOwed.managerHook, row.owed.managerHook);
  }
}

TEST(HookGate, APostedCallWaitsOnceAndKeepsTheEngineBusyUntilItComesDue) {
  HookGate gate;
  EXPECT_FALSE(gate.busy(false));
  // The argument tells the gate whether requests wait; that alone makes it busy, with nothing
  // posted.
  EXPECT_TRUE(gate.busy(true)) << "waiting requests";
  for (const Posted call : {Posted::Batch, Posted::ResponseHook, Posted::ManagerHook,
                            Posted::HeldLines, Posted::AppliedError}) {
    SCOPED_TRACE(static_cast<int>(call));
    EXPECT_TRUE(gate.post(call));
    EXPECT_FALSE(gate.post(call)) << "posted twice";
    EXPECT_TRUE(gate.busy(false));
    gate.delivered(call);
    EXPECT_FALSE(gate.busy(false));
    EXPECT_TRUE(gate.post(call)) << "due, so it may wait again";
    // Clears the second post. Left waiting, it would keep the gate busy and fail the busy check
    // after delivery in the next round.
    gate.delivered(call);
  }
}

// Taking the Respond clears it: the first take returns true, the second false, and the gate is
// idle again. Asking respondIsOwed does not use it up, since the take after it still succeeds.
TEST(HookGate, AnOwedRespondIsPaidByOneBatch) {
  HookGate gate;
  EXPECT_FALSE(gate.takeRespond());
  gate.oweRespond();
  EXPECT_TRUE(gate.respondIsOwed());
  EXPECT_TRUE(gate.busy(false));
  EXPECT_TRUE(gate.takeRespond());
  EXPECT_FALSE(gate.takeRespond());
  EXPECT_FALSE(gate.busy(false));
}

// A hook call only after a Call verdict, no stop inside one, and only a call that runs
// returns: debug and sanitizer builds stop at the caller that breaks the rule.
TEST(HookGateDeathTest, ItsPreconditionsAreAssertedInCheckedBuilds) {
  // A second enter with no leave between. The death and its message are expected only where NDEBUG
  // is not defined; elsewhere the block just runs and has to come back.
  EXPECT_DEBUG_DEATH(
      {
        HookGate gate;
        gate.enter();
        gate.enter();
      },
      "only when the gate says Call");
  EXPECT_DEBUG_DEATH(
      {
        HookGate gate;
        gate.enter();
        gate.stop();
      },
      "no hook call running");
  // A leave on a fresh gate, with no enter before it.
  EXPECT_DEBUG_DEATH(
      {
        HookGate gate;
        (void)gate.leave(false);
      },
      "only a hook call that runs returns");
}
