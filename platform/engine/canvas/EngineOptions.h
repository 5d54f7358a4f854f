#pragma once

#include "platform/engine/canvas/DriverSeam.h"

#include <optional>
#include <string>

namespace kanvo {

// EngineOptions are what the program's entry point hands the engine before the canvas opens:
// the events file to play instead of waiting for a person, and the tools that drive the Client
// Manager, attached to every canvas window the engine opens. The engine reads no command line
// of its own. Without an entry point (tests, tools) nothing plays and no tools attach, unless
// the caller sets them here.
struct EngineOptions {
  /// The event script to play on the canvas; none: a person drives it.
  std::optional<std::string> eventsFile;
  /// Attaches the tools that drive the Client Manager; null: none.
  DriverSeam::Attach attachDriver = nullptr;
};

/// The options in force.
EngineOptions& engineOptions();

} // namespace kanvo
