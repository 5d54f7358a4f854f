#pragma once

#include "platform/engine/canvas/ImageStore.h"
#include "platform/engine/model/Scene.h"
#include "platform/engine/model/ViewMapping.h"

class QPainter;

namespace kanvo {

// PictureRenderer paints a scene with a QPainter: lines, areas and their fill patterns, texts,
// images and the labels of states and names, each clipped by the windows around it. It paints
// on any device (widget, image), so the canvas, the picture export and the tests share it. It
// keeps no state and changes neither the scene nor the images.
class PictureRenderer {
public:
  /// Paints \p scene on \p painter through \p view; the background is the caller's.
  static void paint(QPainter& painter, const Scene& scene, const ImageStore& images,
                    const ViewMapping& view);
};

} // namespace kanvo
