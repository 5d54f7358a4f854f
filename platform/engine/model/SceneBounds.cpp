/*
 * Visits the outlines of every node, whatever its clipping windows, and grows one rectangle around
 * their points.
 */
#include "platform/engine/model/SceneBounds.h"

#include <algorithm>
#include <cmath>

namespace kanvo {

std::optional<SceneBounds> SceneBounds::of(const Scene& scene) {
  std::optional<SceneBounds> bounds;
  for (size_t node = 0; node < scene.nodes().size(); ++node)
    for (const Outline& outline : scene.outlines(static_cast<int>(node)))
      for (const Vec2& p : outline.points) {
        // One infinite or NaN coordinate from an overflowed transform would spoil the result.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // The first point sets all four sides, so the origin is not drawn in.
        if (!bounds) {
          bounds = SceneBounds{p.x, p.y, p.x, p.y};
          continue;
        }
        bounds->left = std::min(bounds->left, p.x);
        bounds->right = std::max(bounds->right, p.x);
        bounds->bottom = std::min(bounds->bottom, p.y);
        bounds->top = std::max(bounds->top, p.y);
      }
  return bounds;
}

} // namespace kanvo
