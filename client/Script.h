#pragma once

#include "core/ScriptHeader.h"
#include "core/String.h"

/// Reads the script at \p path into the engine's request queue; a non-script is reported.
void openScript(const String& path);
/// Writes the header and the engine's script to \p path.
void saveScript(const String& path);
