#pragma once

#include <array>
#include <cstddef>

namespace kanvo {

// HookGate holds the engine's rule for calling the client's two hooks. A hook is called only
// while the gate is Open: during a hook call (InHook) another call is owed and made once the
// running one has returned, and after the canvas has closed (Stopped) no hook is called again.
// It also keeps which of the engine's calls wait for the loop's next turn, so none is posted
// twice. It decides; it calls nothing and posts nothing itself: the engine does what the
// answers say.
class HookGate {
public:
  /// Where the gate stands.
  enum class State {
    Open,    ///< no hook call runs: a hook may be called now
    InHook,  ///< a hook call runs: further calls are owed until it returns
    Stopped, ///< the canvas has closed: no hook is called any more
  };
  /// What to do with a hook call the engine asks for.
  enum class Verdict {
    Call, ///< call the hook now
    Owed, ///< a hook call runs; the call is owed for when it returns
    Drop, ///< never call it
  };
  /// The engine's calls that wait for the loop's next turn.
  enum class Posted {
    Batch,        ///< run the queued requests
    ResponseHook, ///< call the response hook if lines wait
    ManagerHook,  ///< open the Client Manager
    HeldLines,    ///< release the lines held back while a list of names was read
    AppliedError, ///< point the Client Manager at the error of the request it applied
  };
  /// What is owed once a hook call has returned.
  struct Owed {
    bool batch = false;        ///< run the waiting requests at the next turn
    bool responseHook = false; ///< call the response hook (if lines wait)
    bool managerHook = false;  ///< open the Client Manager
  };

  [[nodiscard]] State state() const { return current; }

  /// The response hook is asked for.
  [[nodiscard]] Verdict responseHook();
  /// The manager hook is asked for with \p open; a close asked for during a hook call is not
  /// owed (the call that runs decides the end of the Client Manager itself).
  [[nodiscard]] Verdict managerHook(bool open);
  /// A hook call starts; only after a Call verdict (asserted in debug and sanitizer builds).
  void enter();
  /// The hook call has returned (asserted as enter is); what is owed now. \p requestsWaiting:
  /// requests were queued.
  [[nodiscard]] Owed leave(bool requestsWaiting);
  /// Respond was asked for during a hook call: the next batch owes the response hook.
  void oweRespond() { respondOwed = true; }
  /// True when the next batch owes the response hook.
  [[nodiscard]] bool respondIsOwed() const { return respondOwed; }
  /// The same, and the batch that asks pays it: it is owed no longer.
  [[nodiscard]] bool takeRespond();
  /// The canvas has closed; no hook call runs then (asserted as enter is).
  void stop();

  /// True when \p call must be posted now: it is not waiting already.
  [[nodiscard]] bool post(Posted call);
  /// The posted \p call has come due.
  void delivered(Posted call) { posted[index(call)] = false; }
  /// True while a posted call waits, the next batch owes a hook call or \p waiting (requests
  /// queued, lines held).
  [[nodiscard]] bool busy(bool waiting) const;

private:
  [[nodiscard]] static size_t index(Posted call) { return static_cast<size_t>(call); }

  State current = State::Open;
  Owed owed;
  bool respondOwed = false;
  std::array<bool, 5> posted{};
};

} // namespace kanvo
