#include "core/SignalHold.h"

#include <pthread.h>

#include <initializer_list>

namespace kanvo {

sigset_t SignalHold::endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&set, number);
  return set;
}

SignalHold::SignalHold() {
  const sigset_t ending = endingSignals();
  pthread_sigmask(SIG_BLOCK, &ending, &previousMask);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &previousFileSize);
}

SignalHold::~SignalHold() {
  sigaction(SIGXFSZ, &previousFileSize, nullptr);
  // A signal kept back acts here, once the file is whole again.
  pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
}

} // namespace kanvo
