/*
 * Holds the process's one seam, built empty on first use.
 */
#include "platform/services/ProgramSeam.h"

namespace kanvo {

ProgramSeam& programSeam() {
  static ProgramSeam commands;
  return commands;
}

} // namespace kanvo
