#pragma once

#include "client/Appl.h"
#include "core/String.h"

namespace kanvo {

/// Queues \p statement with its closing ";" (every application's ordinary request).
inline void sendStatement(const String& statement) { Appl::sendRequest(statement + ";", false); }

} // namespace kanvo
