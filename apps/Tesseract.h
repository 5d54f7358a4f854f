#pragma once

#include "core/Points.h"
#include "core/String.h"

namespace kanvo {

// Tesseract projects the sixteen corners of the four-dimensional cube {-1, +1}^4 to 3-D points
// for a turnable direction, and writes the cube's 32 edges as the figure requests of "tess" and
// "tess2". The corners are stored so that the slots of each group of four run along the edges
// of one square. It draws nothing itself and knows nothing of the application around it.
class Tesseract {
public:
  /// The direction (1, 0) with its corners.
  Tesseract();

  /// Makes the direction \p point scaled to length 1 and recomputes the corners; a point
  /// without a direction (length zero, or infinite) keeps the current one.
  void setDirection(const VR& point);
  /// The five corners that close square \p q (0 to 3), each followed by a blank.
  [[nodiscard]] String squareText(int q) const;
  /// The four runs joining the corners of square \p a to the matching corners of square \p b.
  [[nodiscard]] String edgesText(int a, int b) const;
  /// Queues the three figure requests of the whole cube.
  void sendFigure() const;

  /// The current direction, of length 1.
  [[nodiscard]] const VR& direction() const { return unit; }
  /// The projected corner in \p slot (0 to 15).
  [[nodiscard]] const V3& vertex(int slot) const { return vertices[slot]; }

private:
  V3 vertices[16];
  VR unit;
};

} // namespace kanvo
