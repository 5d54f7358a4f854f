/*
 * Holds the program's one set of options, made on first use.
 */
#include "platform/engine/canvas/EngineOptions.h"

namespace kanvo {

EngineOptions& engineOptions() {
  static EngineOptions options;
  return options;
}

} // namespace kanvo
