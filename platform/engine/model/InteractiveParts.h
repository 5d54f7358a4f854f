#pragma once

#include "platform/engine/model/Scene.h"
#include "platform/engine/model/ViewMapping.h"

#include <string>
#include <vector>

namespace kanvo {

/// One part of the picture a person can click or drag, as the canvas shows it now.
struct InteractivePart {
  std::string name; ///< the sub-picture
  int node = -1;    ///< its first node in the scene
  bool clickable = false;
  bool draggable = false;
  /// The locator: a click on empty canvas moves it, so the keyboard moves it by clicks.
  bool locator = false;
  Vec2 clickPixel;  ///< where a click reaches it, in the canvas's pixels
  std::string text; ///< the text it shows (its own text, else its label); "" when none
};

// InteractiveParts lists the picture's visible clickable and draggable parts in picture order
// (the order they are drawn in), each once, with the pixel where a click reaches it: what the
// keyboard walks through and what a screen reader reads as the canvas's children. The locator,
// which answers clicks on empty canvas, is listed where it is drawn, its origin as its click
// point. A part whose click point lies outside the canvas is not listed. It knows nothing of
// widgets.
class InteractiveParts {
public:
  /// The parts of \p scene on a canvas of \p width x \p height pixels seen through \p view;
  /// \p locator names the sub-picture that answers clicks on empty canvas ("" for none).
  [[nodiscard]] static std::vector<InteractivePart> of(const Scene& scene, const ViewMapping& view,
                                                       double width, double height,
                                                       const std::string& locator = {});
  /// The index of the part named \p name in \p parts, or -1.
  [[nodiscard]] static int indexOf(const std::vector<InteractivePart>& parts,
                                   const std::string& name);
};

} // namespace kanvo
