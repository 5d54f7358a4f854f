#pragma once

#include "platform/engine/model/Affine.h"
#include "platform/engine/model/Scene.h"
#include "platform/engine/model/ViewMapping.h"

#include <optional>
#include <string>

namespace kanvo {

// ClickPoint finds the pixel where a person's click reaches a sub-picture of a scene, as the
// event player clicks it: a given point of its own, or else the first of its origin, the
// centres of its areas, its points and the middles of its lines that a click there would
// really reach (drawn on it, or detectable through it). It hit-tests with the tolerance the
// canvas gives clicks; it knows nothing of widgets or of the mouse itself.
class ClickPoint {
public:
  /// How close a click must come to a line, in pixels.
  static constexpr double pickPixels = 4;

  /// A pixel of \p view where a click reaches sub-picture \p name of \p scene: at \p local
  /// (its own coordinates) when given, else on its drawing. Empty when it is not drawn, or
  /// lies where no mouse can be.
  [[nodiscard]] static std::optional<Vec2> on(const Scene& scene, const ViewMapping& view,
                                              const std::string& name,
                                              const std::optional<Vec2>& local = std::nullopt);
};

} // namespace kanvo
