#pragma once

#include <csignal>

namespace kanvo {

// SignalHold keeps the signals that end a program (hang-up, interrupt, quit, terminate) from
// acting on the calling thread while it lives, and has the system refuse a write past the
// file-size limit with an error ("File too large") instead of ending the program with SIGXFSZ.
// A signal that arrives meanwhile waits and acts, with whatever disposition the program gave
// it, as soon as the hold ends; so a file being replaced is whole or put back before the program
// can end. It is meant for short steps of one thread (a commit of AtomicFile); it blocks
// nothing in other threads and does not catch anything itself.
class SignalHold {
public:
  SignalHold();
  ~SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

  /// The signals a hold keeps back.
  [[nodiscard]] static sigset_t endingSignals();

private:
  sigset_t previousMask{};
  struct sigaction previousFileSize {};
};

} // namespace kanvo
