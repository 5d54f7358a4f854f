#pragma once

#include "core/InterruptSeam.h"

namespace kanvo {

// InterruptWatch lets a person stop a Python method that runs long from the program's windows,
// as Ctrl+C stops it from the terminal. Each call of a method is watched while it lives (a
// Call): a thread of the watch's own wakes when a call starts, and once the same call has run
// for a while it has the interpreter ask the seam, between two steps of the method and every
// so often, whether the person asked to stop; the method then raises KeyboardInterrupt where it
// stands. When a call that asked returns, the seam hears that it is done. A short call costs
// two atomic stores and a load; the thread sleeps while no method runs. The watch asks only on
// the interpreter's own thread, in the method's outermost call, and decides nothing about what
// the windows do meanwhile: that is the seam's filler's. The signal that has the interpreter
// ask breaks into a wait of Python's own (time.sleep) as well; a call of a C library that
// waits and tries again by itself is asked once it returns.
class InterruptWatch {
public:
  /// How long a call runs before the seam is first asked, and how often after that.
  static constexpr int firstAskMilliseconds = 250;
  static constexpr int askMilliseconds = 50;

  /// Method calls from now on ask \p seam (which outlives the program's Python methods).
  static void listenTo(const InterruptSeam& seam);

  /// One call of a Python method, watched while it lives; calls made inside it (an inner
  /// pass) belong to it.
  class Call {
  public:
    Call();
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
  };
};

} // namespace kanvo
