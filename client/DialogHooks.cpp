#include "client/DialogHooks.h"

namespace kanvo {

// Constant-initialised (all hooks null), so it is ready before any static constructor runs.
DialogHooks dialogHooks;

} // namespace kanvo
