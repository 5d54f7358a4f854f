/*
 * Lowers the process's file size limit and ignores SIGXFSZ until destruction.
 */
#include "tests/support/FullDisk.h"

#include <csignal>

namespace kanvo {

FullDisk::FullDisk(rlim_t bytes) : previous(std::signal(SIGXFSZ, SIG_IGN)) {
  if (getrlimit(RLIMIT_FSIZE, &before) != 0) return;
  rlimit small = before;
  // The hard limit stays, so the destructor can raise this one again.
  small.rlim_cur = bytes;
  set = setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FullDisk::~FullDisk() {
  if (set) setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
}

} // namespace kanvo
