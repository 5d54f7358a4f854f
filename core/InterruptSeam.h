#pragma once

namespace kanvo {

// InterruptSeam is how code that may run for long inside a dispatch pass lets a person stop it
// from the program's windows: a response method written in Python, which can stop between any
// two of its steps. (A C++ method cannot be stopped halfway and never asks.) A seam, as
// DialogSeam is: the engine fills it in while its canvas window is open, and the code that runs
// asks it every so often and says when it is done. Unset entries: there is no window to ask.
struct InterruptSeam {
  /// Code has been running for a while. Reads what the person has done with the program's
  /// windows meanwhile, and answers that alone: until done(), the windows show that code runs,
  /// let nothing else be done with them and keep the engine's own work for later. True when
  /// the person asked to stop the code (once for each time they asked), or when the canvas
  /// closed, since then the program is ending.
  bool (*askedToStop)() = nullptr;
  /// The code that asked has returned: the windows are as they were before it ran.
  void (*done)() = nullptr;
};

/// The seam in force.
extern InterruptSeam interruptSeam;

} // namespace kanvo
