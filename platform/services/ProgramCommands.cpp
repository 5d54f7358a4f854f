/*
 * Holds the one shared ProgramCommands, made empty on first call.
 */
#include "platform/services/ProgramCommands.h"

namespace kanvo {

ProgramCommands& programCommands() {
  static ProgramCommands commands;
  return commands;
}

} // namespace kanvo
