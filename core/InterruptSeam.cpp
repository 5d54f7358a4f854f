#include "core/InterruptSeam.h"

namespace kanvo {

// Constant-initialised (both entries null), so it is ready before any static constructor runs.
InterruptSeam interruptSeam;

} // namespace kanvo
