/*
 * Keeps the first nonzero status handed to fail() in one process-wide variable until reset().
 */
#include "platform/services/ExitStatus.h"

namespace kanvo {

namespace {

int recorded = 0;

} // namespace

void ExitStatus::fail(int status) {
  if (recorded == 0 && status != 0) recorded = status;
}

int ExitStatus::status() { return recorded; }

void ExitStatus::reset() { recorded = 0; }

} // namespace kanvo
