#pragma once

#include "platform/engine/model/ViewMapping.h"

namespace kanvo {

// ViewTransform is the person's own view of the canvas on top of the fitted first view: a zoom
// factor and a pan, in pixels. At zoom 1 and no pan it gives exactly the first view, so a reset
// paints the very pixels the canvas showed before any zooming. It knows nothing of widgets or
// of the picture; the canvas view asks it for the mapping at its current size and offset.
class ViewTransform {
public:
  /// One zoom step.
  static constexpr double step = 1.25;
  /// The zoom stays within these bounds.
  static constexpr double leastZoom = 1.0 / 64, mostZoom = 64;

  /// Root coordinates to pixels for a canvas of \p width x \p height and the animation offset.
  [[nodiscard]] ViewMapping mapping(double width, double height, double offsetX = 0,
                                    double offsetY = 0) const;
  /// Zooms by \p factor keeping the root point under pixel (\p x, \p y) where it is.
  void zoomAt(double factor, double x, double y, double width, double height, double offsetX = 0,
              double offsetY = 0);
  /// Moves the picture by (\p dx, \p dy) pixels (y down, as on the screen).
  void panBy(double dx, double dy);
  /// Shows the root rectangle (\p left, \p bottom) - (\p right, \p top) as large as fits, with a
  /// margin; an empty or invalid rectangle resets.
  void fit(double left, double bottom, double right, double top, double width, double height,
           double offsetX = 0, double offsetY = 0);
  /// Back to the first view.
  void reset();
  /// True at the first view.
  [[nodiscard]] bool isFirstView() const { return zoom == 1 && panX == 0 && panY == 0; }
  [[nodiscard]] double zoomFactor() const { return zoom; }

private:
  double zoom = 1;
  double panX = 0, panY = 0;
};

} // namespace kanvo
