/*
 * Creates the sender on the first call and returns it thereafter.
 */
#include "platform/framework/ControlEvents.h"

namespace kanvo {

ControlEvents& ControlEvents::instance() {
  static ControlEvents events;
  return events;
}

} // namespace kanvo
