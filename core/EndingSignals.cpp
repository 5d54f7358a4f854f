/*
 * Signals reach the program's loop through a pipe: the handler keeps the first number and writes a
 * byte, which leaves the read end readable until drain() empties it.
 */
#include "core/EndingSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace kanvo {

namespace {

volatile std::sig_atomic_t first = 0;
int ends[2] = {-1, -1};

// Only what is safe in a signal handler: note the signal, wake the loop.
void noted(int number) {
  // write() may change errno, which the interrupted code may be about to read.
  const int saved = errno;
  if (first == 0) first = number;
  const char byte = 1;
  if (write(ends[1], &byte, 1) < 0) {
    // A full pipe already wakes the loop.
  }
  errno = saved;
}

} // namespace

void EndingSignals::catchThem() {
  if (ends[0] >= 0) return;
  // Neither end blocks: a full pipe cannot stall the handler, and drain() stops once the pipe is
  // empty.
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    ends[0] = ends[1] = -1;
    return;
  }
  struct sigaction handler {};
  handler.sa_handler = noted;
  handler.sa_flags = SA_RESTART;
  sigemptyset(&handler.sa_mask);
  for (int number : {SIGHUP, SIGINT, SIGTERM}) sigaction(number, &handler, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

int EndingSignals::caught() { return first; }

int EndingSignals::wakeDescriptor() { return ends[0]; }

void EndingSignals::drain() {
  if (ends[0] < 0) return;
  char bytes[64];
  while (read(ends[0], bytes, sizeof bytes) > 0) {
  }
}

// After SIGTERM (15) this gives 143, whatever status was passed.
int EndingSignals::exitStatus(int status) { return first != 0 ? 128 + first : status; }

} // namespace kanvo
