#include "client/DialogSeam.h"

namespace kanvo {

// Constant-initialised (all entries null), so it is ready before any static constructor runs.
DialogSeam dialogSeam;

} // namespace kanvo
