/*
 * Drives a HookGate through short sequences of calls and checks its verdicts, its state and what
 * it reports as owed. In the table test, run() plays a script on a fresh gate and keeps the last
 * verdict and the last result of leave(). The other tests call the gate directly to follow posted
 * calls, an owed respond and busy(). Order matters within a script: leave() follows an enter(),
 * and enter() and stop() belong outside a running hook call.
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

// The manager hook has two steps because its argument matters: an open asked during a hook call is
// owed afterwards, a close is not.
enum class Step { Enter, Leave, AskResponse, AskManagerOpen, AskManagerClose, OweRespond, Stop };

// A later step overwrites an earlier one of its kind, so a script with two Leave steps shows only
// what the second returned.
struct Outcome {
  std::optional<Verdict> lastVerdict; ///< of the last hook asked for
  HookGate::Owed lastOwed;            ///< of the last hook call that returned
};

// The same requestsWaiting goes to each leave() of a script, so a row cannot change it between two
// hook calls.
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
  struct Row {
    const char* name;
    std::vector<Step> steps;
    bool requestsWaiting;
    Verdict verdict;
    State state;
    bool batch, responseHook, managerHook; ///< owed when the last hook call returned
  };
  using S = Step;
  // In "what was owed is paid once" the first leave() returns the response hook and the second
  // replaces that with nothing owed. The verdict stays Owed, since nothing asks for a hook after
  // the first call.
  const Row rows[] = {
      {"a response hook while open is called",
       {S::AskResponse},
       false,
       Verdict::Call,
       State::Open,
       false,
       false,
       false},
      {"a manager hook while open is called",
       {S::AskManagerOpen},
       false,
       Verdict::Call,
       State::Open,
       false,
       false,
       false},
      {"a hook call runs: the gate is in the hook",
       {S::AskResponse, S::Enter},
       false,
       Verdict::Call,
       State::InHook,
       false,
       false,
       false},
      {"a response hook asked during one is owed for its end",
       {S::Enter, S::AskResponse, S::Leave},
       false,
       Verdict::Owed,
       State::Open,
       false,
       true,
       false},
      {"the Client Manager asked during a hook call opens after it",
       {S::Enter, S::AskManagerOpen, S::Leave},
       false,
       Verdict::Owed,
       State::Open,
       false,
       false,
       true},
      {"a close asked during a hook call is not owed",
       {S::Enter, S::AskManagerClose, S::Leave},
       false,
       Verdict::Owed,
       State::Open,
       false,
       false,
       false},
      {"a close after an open during one call keeps the open owed",
       {S::Enter, S::AskManagerOpen, S::AskManagerClose, S::Leave},
       false,
       Verdict::Owed,
       State::Open,
       false,
       false,
       true},
      {"requests queued during a hook call owe a batch",
       {S::Enter, S::Leave},
       true,
       Verdict::Call,
       State::Open,
       true,
       false,
       false},
      {"a Respond during a hook call owes a batch",
       {S::Enter, S::OweRespond, S::Leave},
       false,
       Verdict::Call,
       State::Open,
       true,
       false,
       false},
      {"what was owed is paid once",
       {S::Enter, S::AskResponse, S::Leave, S::Enter, S::Leave},
       false,
       Verdict::Owed,
       State::Open,
       false,
       false,
       false},
      {"no response hook once stopped",
       {S::Stop, S::AskResponse},
       false,
       Verdict::Drop,
       State::Stopped,
       false,
       false,
       false},
      {"no manager hook once stopped",
       {S::Stop, S::AskManagerOpen},
       false,
       Verdict::Drop,
       State::Stopped,
       false,
       false,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HookGate gate;
    const Outcome outcome = run(gate, row.steps, row.requestsWaiting);
    // A script without an Ask step has no verdict; value_or supplies Call, so the verdict column
    // of such a row tells nothing about the gate.
    EXPECT_EQ(outcome.lastVerdict.value_or(Verdict::Call), row.verdict);
    EXPECT_EQ(gate.state(), row.state);
    // Without a Leave step lastOwed is still as constructed, so such rows expect false in all
    // three columns.
    EXPECT_EQ(outcome.lastOwed.batch, row.batch);
    EXPECT_EQ(outcome.lastOwed.responseHook, row.responseHook);
    EXPECT_EQ(outcome.lastOwed.managerHook, row.managerHook);
  }
}

TEST(HookGate, APostedCallWaitsOnceAndKeepsTheEngineBusyUntilItComesDue) {
  HookGate gate;
  EXPECT_FALSE(gate.busy(false));
  EXPECT_TRUE(gate.busy(true)) << "waiting requests";
  for (const Posted call : {Posted::Batch, Posted::ResponseHook, Posted::ManagerHook,
                            Posted::HeldLines, Posted::AppliedError}) {
    SCOPED_TRACE(static_cast<int>(call));
    EXPECT_TRUE(gate.post(call));
    // The refused second post() adds no second wait: the single delivered() below is enough to end
    // busy().
    EXPECT_FALSE(gate.post(call)) << "posted twice";
    EXPECT_TRUE(gate.busy(false));
    gate.delivered(call);
    EXPECT_FALSE(gate.busy(false));
    EXPECT_TRUE(gate.post(call)) << "due, so it may wait again";
    // One gate serves all the rounds. If this call were left waiting, busy(false) would stay true
    // after the next call is delivered, and that round would fail.
    gate.delivered(call);
  }
}

TEST(HookGate, AnOwedRespondIsPaidByOneBatch) {
  HookGate gate;
  EXPECT_FALSE(gate.takeRespond());
  gate.oweRespond();
  // respondIsOwed() only looks; takeRespond() hands over the debt and clears it, which ends busy()
  // as well.
  EXPECT_TRUE(gate.respondIsOwed());
  EXPECT_TRUE(gate.busy(false));
  EXPECT_TRUE(gate.takeRespond());
  EXPECT_FALSE(gate.takeRespond());
  EXPECT_FALSE(gate.busy(false));
}

// A hook call only after a Call verdict, and no stop inside one: debug and sanitizer builds
// stop at the caller that breaks the rule.
TEST(HookGateDeathTest, ItsPreconditionsAreAssertedInCheckedBuilds) {
  // With NDEBUG defined the block just runs in this process and no death is expected. Otherwise
  // the last argument is a pattern that the dying process must print to stderr.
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
}
