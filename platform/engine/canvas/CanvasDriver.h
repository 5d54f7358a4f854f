#pragma once

#include "client/KVIfc.h"
#include "core/Failure.h"

#include <memory>
#include <string>

namespace kanvo {

class CanvasWindow;

// CanvasDriver is what the canvas knows of the tools that drive the Client Manager from
// outside (the event player, the session recorder, the request history window and its keys):
// the engine attaches one to its canvas window when the window opens and drops it before the
// window closes. The tools take hold of the window through its seams (its input and its tool
// commands); the canvas includes nothing of them, it only calls attach, which the tools' own
// room defines.
class CanvasDriver {
public:
  virtual ~CanvasDriver() = default;

  /// Plays the event script at \p path on the canvas; what stopped it early.
  [[nodiscard]] virtual Failure play(const std::string& path) = 0;

  /// The tools for \p canvas of \p engine, attached to its seams.
  [[nodiscard]] static std::unique_ptr<CanvasDriver> attach(KVIfc::Impl& engine,
                                                            CanvasWindow& canvas);
};

} // namespace kanvo
