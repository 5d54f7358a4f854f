#include "platform/engine/model/EngineQueues.h"

#include <utility>

namespace kanvo {

namespace {

// The first line of \p queue, taken out of it without a copy; "" when it is empty.
String takeFront(std::deque<String>& queue) {
  if (queue.empty()) return String();
  String line = std::move(queue.front());
  queue.pop_front();
  return line;
}

} // namespace

void EngineQueues::queue(std::string_view request) {
  // Remembered by its number: the request stays in the queue at least until Respond runs it.
  lastQueued = requests.queued();
  requests.push(request);
  // Inside a hook call the batch is posted when the call returns; posting it now as well
  // would only wake the loop for nothing, once for every script an "init" opens.
  if (!inHook()) later(HookGate::Posted::Batch);
}

std::optional<uint64_t> EngineQueues::takeLastQueued() {
  return std::exchange(lastQueued, std::nullopt);
}

std::optional<std::string_view> EngineQueues::keptText(uint64_t number) const {
  if (!requests.kept(number)) return std::nullopt;
  return requests.text(number);
}

void EngineQueues::respond() {
  // Inside a hook call the requests wait for the next batch, after the hook has returned; that
  // batch then owes the hook call.
  if (inHook()) {
    gate.oweRespond();
    later(HookGate::Posted::Batch);
    return;
  }
  runAll();
  host.appliedRan();
  callResponseHook();
}

void EngineQueues::listNames(const std::vector<std::string>& names) {
  // Outside a hook call the names answer for the picture as the queued requests leave it, so
  // those run first. Inside one they answer for the picture as it stands: what the call queued
  // runs once control is back in the loop, as every request queued there does.
  if (requests.waiting() && !inHook()) {
    // The caller reads the names right after this call: lines of the requests in front of
    // them would be read as names. They join the results once control is back in the loop,
    // where they lead to a pass of their own as after any batch.
    run(Lines::Held);
    if (!held.empty()) later(HookGate::Posted::HeldLines);
  }
  for (const std::string& name : names) push(name, true);
  callWhenLines();
}

void EngineQueues::answer(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) push(line, true);
  callWhenLines();
}

void EngineQueues::input(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  for (const std::string& line : lines) responses.emplace_back(line.c_str());
  callWhenLines();
}

void EngineQueues::callWhenLines() {
  // A pass with nothing to read would only wipe the dialog's view of the last one that saw
  // something; and the client may still read the lines itself before the loop turns (a query's
  // results, the sub-picture list, "init" after a new title).
  if (linesWaiting()) later(HookGate::Posted::ResponseHook);
}

void EngineQueues::manager(bool open) {
  if (!host.hasManagerHook() || gate.managerHook(open) != HookGate::Verdict::Call) return;
  gate.enter();
  host.callManagerHook(open);
  afterHook();
}

void EngineQueues::started() {
  if (requests.waiting()) later(HookGate::Posted::Batch);
}

void EngineQueues::stopped() {
  manager(false);
  gate.stop();
}

void EngineQueues::due(HookGate::Posted call) {
  // Still posted as far as the gate can tell, so nobody posts it twice meanwhile.
  if (holding) {
    heldCalls.push_back(call);
    return;
  }
  gate.delivered(call);
  switch (call) {
  case HookGate::Posted::Batch: runBatch(); return;
  case HookGate::Posted::ResponseHook:
    if (linesWaiting()) callResponseHook();
    return;
  case HookGate::Posted::ManagerHook: manager(true); return;
  case HookGate::Posted::HeldLines:
    // Inside a hook call's modal loop control is not back yet: the hook's end releases them.
    if (inHook() || held.empty()) return;
    releaseHeld();
    callWhenLines();
    return;
  case HookGate::Posted::AppliedError:
    if (const std::optional<ErrorRecord::Applied> error = errors.takeApplied())
      host.appliedErred(*error);
    return;
  }
}

void EngineQueues::releasePosted() {
  holding = false;
  for (const HookGate::Posted call : std::exchange(heldCalls, {})) host.post(call);
}

String EngineQueues::takeResponse() { return takeFront(responses); }

EngineQueues::Result EngineQueues::takeResult() {
  const bool isAnswer = !answers.empty() && answers.front();
  if (!answers.empty()) answers.pop_front();
  return Result{takeFront(results), isAnswer};
}

std::string_view EngineQueues::passRequest(size_t index) const {
  return keptText(passFirstRequest + index).value_or(std::string_view());
}

std::vector<Failure::Place> EngineQueues::passRequestErrors(size_t index) const {
  return errors.placesOf(passFirstRequest + index);
}

void EngineQueues::passWritten() {
  passFirstRequest = requests.queued();
  requests.forgetBefore(passFirstRequest);
  // The errors of written passes' requests are shown; those of requests still to come stay.
  errors.forgetBefore(passFirstRequest);
}

void EngineQueues::later(HookGate::Posted call) {
  if (host.loopRuns() && gate.post(call)) host.post(call);
}

void EngineQueues::runBatch() {
  // A batch that comes due while a hook call runs (a modal window's loop) waits for its end.
  if (inHook() || (!requests.waiting() && !gate.respondIsOwed())) return;
  runAll();
  if (gate.takeRespond()) {
    host.appliedRan();
    callResponseHook();
  } else {
    callWhenLines();
  }
}

void EngineQueues::runAll() {
  // Lines held for a list of names came first: they keep their place before the new ones.
  if (!inHook()) releaseHeld();
  run(Lines::ToResults);
}

void EngineQueues::run(Lines to) {
  std::vector<std::string> lines;
  while (requests.waiting()) {
    const uint64_t number = requests.nextNumber();
    const std::string_view request = requests.take();
    std::vector<Failure::Place> places;
    interpreter.run(request, lines, true, &places);
    // Each request's lines are handed on as it runs: a script of a million failing requests
    // would otherwise hold every message twice.
    for (const std::string& line : lines) {
      if (to == Lines::Held)
        held.push_back(line);
      else
        push(line, false);
    }
    lines.clear();
    if (!places.empty() && errors.erred(number, request, std::move(places)))
      later(HookGate::Posted::AppliedError);
  }
  // A request run is kept only while the session log may still ask for it.
  requests.forgetBefore(passFirstRequest);
  host.ran();
}

void EngineQueues::releaseHeld() {
  for (const std::string& line : held) push(line, false);
  held.clear();
}

void EngineQueues::push(const std::string& line, bool isAnswer) {
  results.emplace_back(line.c_str());
  answers.push_back(isAnswer);
}

void EngineQueues::callResponseHook() {
  if (!host.hasResponseHook() || gate.responseHook() != HookGate::Verdict::Call) return;
  gate.enter();
  host.callResponseHook();
  afterHook();
}

void EngineQueues::afterHook() {
  const HookGate::Owed owed = gate.leave(requests.waiting());
  if (owed.batch) later(HookGate::Posted::Batch);
  // Lines held for a list of names while the call ran are released now that it has returned.
  if (!held.empty()) later(HookGate::Posted::HeldLines);
  if (owed.responseHook) callWhenLines();
  if (owed.managerHook) {
    if (host.loopRuns())
      later(HookGate::Posted::ManagerHook);
    else
      manager(true);
  }
  host.hookReturned();
}

} // namespace kanvo
