#pragma once

#include "client/KVIfc.h"
#include "core/Failure.h"

#include <memory>
#include <string>

namespace kanvo {

class CanvasWindow;

// DriverSeam is what the canvas knows of the tools that drive the Client Manager from
// outside (the event player, the session recorder, the request history window and its keys):
// the engine attaches one to its canvas window when the window opens and drops it before the
// window closes (a seam, as DialogSeam and ProgramSeam are). The tools take hold of the
// window through its signals (its input, its tool entries, its close). The canvas includes nothing
// of them and links nothing of them: the program's entry point hands the engine the function that
// attaches them (EngineOptions).
class DriverSeam {
public:
  /// Makes the tools for \p canvas of \p engine, connected to its signals.
  using Attach = std::unique_ptr<DriverSeam> (*)(KVIfc::Impl& engine, CanvasWindow& canvas);

  virtual ~DriverSeam() = default;

  /// Plays the event script at \p path on the canvas; what stopped it early.
  [[nodiscard]] virtual Failure play(const std::string& path) = 0;
};

} // namespace kanvo
