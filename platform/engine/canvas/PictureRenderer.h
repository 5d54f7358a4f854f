#pragma once

#include "platform/engine/canvas/ImageStore.h"
#include "platform/engine/model/Scene.h"
#include "platform/engine/model/ViewMapping.h"

class QPainter;
class QRectF;

namespace kanvo {

// PictureRenderer paints a scene with a QPainter: lines, areas and their fill patterns, texts,
// images and the labels of states and names, each clipped by the windows around it. Circles
// are drawn as the curves they are. Only what can be seen (the device, cut down by the clip)
// is drawn: a node whose drawing lies elsewhere costs a glance at its box. It paints on any
// device (widget, image), so the canvas, the picture export and the tests share it. It keeps
// no state and changes neither the scene nor the images.
class PictureRenderer {
public:
  /// Paints \p scene on \p painter through \p view; the background is the caller's.
  static void paint(QPainter& painter, const Scene& scene, const ImageStore& images,
                    const ViewMapping& view);
  /// The pixels a paint of node \p index alone can change through \p view, the windows around
  /// it aside: where a node was and is after it moved is what a repaint must cover.
  [[nodiscard]] static QRectF reach(const Scene& scene, int index, const ImageStore& images,
                                    const ViewMapping& view);
};

} // namespace kanvo
