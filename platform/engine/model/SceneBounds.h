#pragma once

#include "platform/engine/model/Scene.h"

#include <optional>

namespace kanvo {

// SceneBounds is the rectangle, in root coordinates, that holds every finite point a scene
// draws: what "fit" shows as large as the view allows. It measures only; zooming to it is the
// view's business.
struct SceneBounds {
  double left = 0, bottom = 0, right = 0, top = 0;

  /// The bounds of \p scene's drawing; empty when it draws no finite point.
  [[nodiscard]] static std::optional<SceneBounds> of(const Scene& scene);
};

} // namespace kanvo
