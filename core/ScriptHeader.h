#pragma once

/// The first line of every script file. The client writes and checks it; the engine's picture
/// export writes it too, so it lives here, below both. A kit header: it stays global.
extern const char* const scriptHeader;
