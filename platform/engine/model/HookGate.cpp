/*
 * Answers whether a client hook may be called now, later or not at all, and remembers what is put
 * off. A permitted call is bracketed by enter and leave; hook calls asked for between them collect
 * in owed, which leave hands to the engine. respondOwed is kept apart from owed and lasts until a
 * batch takes it.
 */
#include "platform/engine/model/HookGate.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace kanvo {

HookGate::Verdict HookGate::responseHook() {
  switch (current) {
  case State::Stopped: return Verdict::Drop;
  case State::InHook: owed.responseHook = true; return Verdict::Owed;
  case State::Open: break;
  }
  return Verdict::Call;
}

HookGate::Verdict HookGate::managerHook(bool open) {
  switch (current) {
  case State::Stopped: return Verdict::Drop;
  // An open once owed stays owed: an open followed by a close during the same hook call still
  // yields an open.
  case State::InHook: owed.managerHook = owed.managerHook || open; return Verdict::Owed;
  case State::Open: break;
  }
  return Verdict::Call;
}

void HookGate::enter() {
  assert(current == State::Open && "a hook is called only when the gate says Call");
  current = State::InHook;
}

void HookGate::stop() {
  assert(current != State::InHook && "the canvas closes with no hook call running");
  current = State::Stopped;
}

HookGate::Owed HookGate::leave(bool requestsWaiting) {
  // The canvas cannot have stopped meanwhile (stop asserts that no hook call runs), so the
  // call that returns leaves the gate open.
  assert(current == State::InHook && "only a hook call that runs returns");
  current = State::Open;
  Owed now = std::exchange(owed, Owed{});
  // respondOwed is only read here; takeRespond clears it when the batch runs.
  now.batch = requestsWaiting || respondOwed;
  return now;
}

bool HookGate::takeRespond() { return std::exchange(respondOwed, false); }

bool HookGate::post(Posted call) {
  if (posted[index(call)]) return false;
  posted[index(call)] = true;
  return true;
}

bool HookGate::busy(bool waiting) const {
  return std::any_of(posted.begin(), posted.end(), [](bool waits) { return waits; }) || waiting ||
         respondOwed;
}

} // namespace kanvo
