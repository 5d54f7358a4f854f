#pragma once

namespace kanvo {

// EndingSignals turns a hang-up, an interrupt or a terminate into a request to end the program
// the way a close does, so that whatever the program still has to write (a recording, the
// logs) is written. The handlers only note the first signal and make a descriptor readable; the
// program's loop watches that descriptor and closes its window, and the program then ends with
// the status a shell gives for the signal (128 + its number). A write past the file-size limit
// is made an error of that write instead of the end of the program. Nothing here closes or
// writes anything itself.
namespace EndingSignals {

/// Installs the handlers, once for the run (later calls do nothing).
void catchThem();
/// The first ending signal caught so far, 0 while none was.
[[nodiscard]] int caught();
/// Becomes readable when an ending signal is caught; -1 before catchThem().
[[nodiscard]] int wakeDescriptor();
/// Reads away what made the descriptor readable.
void drain();
/// The exit status of a run an ending signal ended (128 + its number), else \p status.
[[nodiscard]] int exitStatus(int status);

} // namespace EndingSignals

} // namespace kanvo
