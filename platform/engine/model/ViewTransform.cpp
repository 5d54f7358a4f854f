#include "platform/engine/model/ViewTransform.h"

#include <algorithm>
#include <cmath>

namespace kanvo {

namespace {

// How much of the canvas a fitted picture fills.
constexpr double fitShare = 0.9;

} // namespace

ViewMapping ViewTransform::mapping(double width, double height, double offsetX,
                                   double offsetY) const {
  // The animation offset is a distance on the picture, so it grows with the zoom.
  ViewMapping m = ViewMapping::fit(width, height, offsetX * zoom, offsetY * zoom);
  m.scale *= zoom;
  m.originX += panX;
  m.originY += panY;
  return m;
}

void ViewTransform::zoomAt(double factor, double x, double y, double width, double height,
                           double offsetX, double offsetY) {
  if (!std::isfinite(factor) || factor <= 0) return;
  double wanted = std::clamp(zoom * factor, leastZoom, mostZoom);
  // Steps in and out again come back to zoom 1 itself, not to a rounding error beside it.
  if (std::fabs(wanted - 1) < 1e-9) wanted = 1;
  const ViewMapping before = mapping(width, height, offsetX, offsetY);
  const Vec2 fixed = before.toRoot({x, y});
  zoom = wanted;
  const Vec2 now = mapping(width, height, offsetX, offsetY).toPixel(fixed);
  panX += x - now.x;
  panY += y - now.y;
  // Landing back on zoom 1 with no pan left is the first view, not a near miss of it.
  if (zoom == 1 && std::fabs(panX) < 1e-9 && std::fabs(panY) < 1e-9) panX = panY = 0;
}

void ViewTransform::panBy(double dx, double dy) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  panX += dx;
  panY += dy;
}

void ViewTransform::fit(double left, double bottom, double right, double top, double width,
                        double height, double offsetX, double offsetY) {
  const double w = right - left, h = top - bottom;
  if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0) {
    reset();
    return;
  }
  reset();
  const ViewMapping first = mapping(width, height, offsetX, offsetY);
  const double across = std::max(1.0, width) / (w * first.scale);
  const double down = std::max(1.0, height) / (h * first.scale);
  zoom = std::clamp(fitShare * std::min(across, down), leastZoom, mostZoom);
  const Vec2 centre =
      mapping(width, height, offsetX, offsetY).toPixel({(left + right) / 2, (bottom + top) / 2});
  panX = width / 2 - centre.x;
  panY = height / 2 - centre.y;
}

void ViewTransform::reset() {
  zoom = 1;
  panX = panY = 0;
}

} // namespace kanvo
