#include "client/DialogHooks.h"

// Constant-initialised (all hooks null), so it is ready before any static constructor runs.
DialogHooks dialogHooks;
