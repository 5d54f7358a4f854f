#pragma once

#include "platform/engine/model/Affine.h"

#include <algorithm>

namespace kanvo {

// ViewMapping takes root coordinates (y up, origin at the centre, 200 units across the
// shorter side) to the pixels of a canvas of a given size, shifted by the view offset that
// animation steps move (in pixels, y up), and back.
struct ViewMapping {
  double scale = 1;   ///< pixels per unit
  double originX = 0; ///< pixel of the root origin
  double originY = 0;

  /// The mapping for a canvas of \p width x \p height pixels and a view offset.
  [[nodiscard]] static ViewMapping fit(double width, double height, double offsetX = 0,
                                       double offsetY = 0) {
    ViewMapping m;
    m.scale = std::max(1.0, std::min(width, height)) / 200.0;
    m.originX = width / 2 + offsetX;
    m.originY = height / 2 - offsetY;
    return m;
  }
  /// The pixel of a root point.
  [[nodiscard]] Vec2 toPixel(Vec2 p) const {
    return {originX + p.x * scale, originY - p.y * scale};
  }
  /// The root point under a pixel.
  [[nodiscard]] Vec2 toRoot(Vec2 pixel) const {
    return {(pixel.x - originX) / scale, (originY - pixel.y) / scale};
  }
};

} // namespace kanvo
