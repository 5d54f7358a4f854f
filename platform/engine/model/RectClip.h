#pragma once

#include "platform/engine/model/Affine.h"

#include <vector>

namespace kanvo {

/// An upright rectangle of the plane, left <= right and top <= bottom.
struct ClipRect {
  double left = 0, top = 0, right = 0, bottom = 0;

  [[nodiscard]] bool contains(Vec2 p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
};

// RectClip cuts lines and areas down to an upright rectangle, so that a drawing far larger
// than the canvas reaches the painter only as the part near the canvas: the painter's cost
// and its coordinates then stay bounded whatever the picture's scale. An area keeps its inside
// within the rectangle (edges along the rectangle's border may appear, which is why the
// rectangle given should lie a little outside what is seen). It does not check for infinite
// or undefined coordinates; the caller drops those first.
class RectClip {
public:
  /// The part of the closed polygon \p points inside \p rect; empty when nothing is inside.
  [[nodiscard]] static std::vector<Vec2> polygon(const std::vector<Vec2>& points,
                                                 const ClipRect& rect);
  /// The runs of the open polyline \p points inside \p rect, in order.
  [[nodiscard]] static std::vector<std::vector<Vec2>> polyline(const std::vector<Vec2>& points,
                                                               const ClipRect& rect);
  /// The upright box around \p points.
  [[nodiscard]] static ClipRect bounds(const std::vector<Vec2>& points);
};

} // namespace kanvo
