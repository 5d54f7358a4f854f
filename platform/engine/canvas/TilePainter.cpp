#include "platform/engine/canvas/TilePainter.h"

#include "platform/engine/canvas/PictureRenderer.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace kanvo {

namespace {

// No band is lower than this many device pixels: thinner ones would each walk the whole scene
// for little to draw.
constexpr int lowestBand = 32;

bool showsImages(const Scene& scene) {
  return std::any_of(scene.nodes().begin(), scene.nodes().end(), [](const SceneNode& node) {
    return node.part->image || node.part->extras().image2;
  });
}

// One band: its first device row below the area's top, its height in device rows, its pixels.
struct Band {
  int top = 0;
  int height = 0;
  QImage image;
};

// The device pixels a paint covers: \p area widened to whole device pixels.
struct DeviceArea {
  int left = 0, top = 0, width = 0, height = 0;
  double ratio = 1;
  [[nodiscard]] QPointF origin(int row) const { return {left / ratio, (top + row) / ratio}; }
};

DeviceArea deviceArea(const QRect& area, double ratio) {
  DeviceArea out;
  out.ratio = ratio;
  out.left = static_cast<int>(std::floor(area.left() * ratio));
  out.top = static_cast<int>(std::floor(area.top() * ratio));
  out.width = static_cast<int>(std::ceil((area.right() + 1) * ratio)) - out.left;
  out.height = static_cast<int>(std::ceil((area.bottom() + 1) * ratio)) - out.top;
  return out;
}

void paintBand(Band& band, const DeviceArea& area, const QColor& background, const Scene& scene,
               const ImageStore& images, const ViewMapping& view) {
  band.image = QImage(area.width, band.height, QImage::Format_ARGB32_Premultiplied);
  band.image.setDevicePixelRatio(area.ratio);
  band.image.fill(background);
  QPainter painter(&band.image);
  // A shift by whole device pixels: the band's pixels are the whole paint's, cut out.
  painter.translate(-area.origin(band.top));
  PictureRenderer::paint(painter, scene, images, view);
}

} // namespace

int TilePainter::bandCount(const Scene& scene, int deviceHeight, int bands) {
  if (showsImages(scene) || (bands <= 0 && scene.nodes().size() < bandsFrom)) return 1;
  const int cores = bands > 0 ? bands : static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(std::min(cores, deviceHeight / lowestBand), 1, 64);
}

void TilePainter::paint(QPainter& painter, const QRect& area, double devicePixelRatio,
                        const QColor& background, const Scene& scene, const ImageStore& images,
                        const ViewMapping& view, int bands) {
  const DeviceArea device = deviceArea(area, devicePixelRatio);
  const int count = area.isEmpty() ? 1 : bandCount(scene, device.height, bands);
  if (count <= 1) {
    painter.fillRect(area, background);
    PictureRenderer::paint(painter, scene, images, view);
    return;
  }
  std::vector<Band> cut(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Band& band = cut[static_cast<size_t>(i)];
    band.top = device.height * i / count;
    band.height = device.height * (i + 1) / count - band.top;
  }
  {
    std::vector<std::jthread> workers;
    workers.reserve(cut.size() - 1);
    for (size_t i = 1; i < cut.size(); ++i)
      workers.emplace_back([&, i] { paintBand(cut[i], device, background, scene, images, view); });
    paintBand(cut[0], device, background, scene, images, view);
  } // every band painted: the threads are joined here
  for (const Band& band : cut) painter.drawImage(device.origin(band.top), band.image);
}

} // namespace kanvo
