#pragma once

#include "core/String.h"

/// The first line of every script file.
extern const char* const scriptHeader;

/// Reads the script at \p path into the engine's request queue; a non-script is reported.
void openScript(const String& path);
/// Writes the header and the engine's script to \p path.
void saveScript(const String& path);
