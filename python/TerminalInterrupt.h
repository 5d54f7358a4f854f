#pragma once

namespace kanvo {

// TerminalInterrupt lets Ctrl+C in the terminal (SIGINT) stop the Python code that runs while
// one lives, a method or a file as it loads: the signal raises KeyboardInterrupt in that code
// instead of doing what the program does with it otherwise, so code that runs away can be
// stopped without ending the session. At any other moment the signal goes on to the program's
// own handler. The handler goes in once, when the first one is made (by then the program has
// set up its own handling of the signal), so that a method call costs no system call for it.
class TerminalInterrupt {
public:
  /// Makes Python treat SIGINT as its own KeyboardInterrupt, without taking the signal from the
  /// program; done once when the interpreter starts.
  static void prepare();

  TerminalInterrupt();
  ~TerminalInterrupt();
  TerminalInterrupt(const TerminalInterrupt&) = delete;
  TerminalInterrupt& operator=(const TerminalInterrupt&) = delete;
};

} // namespace kanvo
