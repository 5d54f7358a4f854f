#pragma once

#include "platform/engine/canvas/ImageStore.h"
#include "platform/engine/model/Scene.h"
#include "platform/engine/model/ViewMapping.h"

#include <QColor>
#include <QRect>

class QPainter;

namespace kanvo {

// TilePainter paints a large scene on the machine's cores: the area to paint is cut into
// horizontal bands of whole device pixels, each band is painted by PictureRenderer on a thread
// of its own into an image of its own, and the bands are put on the painter in order once every
// thread has ended. Each band is painted through the same view and only cut by its own edges,
// so the result is the single-threaded paint pixel for pixel. A scene that shows an image is
// painted on the calling thread, because the image store makes its scaled copies on first use;
// so is a small scene, where starting threads costs more than it saves. It keeps no state and
// paints nothing but the background and the scene.
class TilePainter {
public:
  /// From this many nodes a scene is painted in bands.
  static constexpr size_t bandsFrom = 20000;

  /// Fills \p area (in the painter's logical pixels) with \p background and paints \p scene
  /// over it, in \p bands bands at most; 0 makes one for each core, and only for a scene of
  /// bandsFrom nodes or more. \p devicePixelRatio is that of the painter's device.
  static void paint(QPainter& painter, const QRect& area, double devicePixelRatio,
                    const QColor& background, const Scene& scene, const ImageStore& images,
                    const ViewMapping& view, int bands = 0);
  /// How many bands a paint of \p scene on \p deviceHeight pixels is cut into: 1 when it is
  /// painted on the calling thread.
  [[nodiscard]] static int bandCount(const Scene& scene, int deviceHeight, int bands = 0);
};

} // namespace kanvo
