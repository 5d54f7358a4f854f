/*
 * Makes each icon resource into a picture once and gives out the kept object's address as its
 * handle, so that from() can find the object again by searching the same map.
 */
#include "platform/framework/IconHandle.h"

#include <QPixmap>

#include <map>
#include <memory>

namespace kanvo {

namespace {
std::map<const IconImage*, std::unique_ptr<IconHandle>>& handles() {
  static std::map<const IconImage*, std::unique_ptr<IconHandle>> known;
  return known;
}
} // namespace

IconHandle::IconHandle(const IconImage* source) : image(source), pixels(picture(*source)) {}

QImage IconHandle::picture(const IconImage& image) {
  QImage result(32, 32, QImage::Format_ARGB32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The index is cut to 0-15 and the colour to 24 bits; an unmasked 0x00FF0000 becomes
      // 0xFFFF0000, fully opaque.
      const unsigned int rgb = image.palette[image.pixels[y][x] & 0x0F] & 0xFFFFFF;
      result.setPixel(x, y, image.mask[y][x] != 0 ? 0u : 0xFF000000u | rgb);
    }
  }
  return result;
}

HICON IconHandle::of(const IconImage* image) {
  if (image == nullptr) return nullptr;
  std::unique_ptr<IconHandle>& slot = handles()[image];
  if (!slot) slot.reset(new IconHandle(image));
  return reinterpret_cast<HICON>(slot.get());
}

const IconHandle* IconHandle::from(HICON handle) {
  // Only addresses are compared and the handle is never dereferenced, so an unknown value just
  // gives null.
  for (const auto& [image, known] : handles())
    if (reinterpret_cast<HICON>(known.get()) == handle) return known.get();
  return nullptr;
}

QIcon IconHandle::icon() const {
  if (cached.isNull()) {
    cached.addPixmap(QPixmap::fromImage(pixels));
    cached.addPixmap(
        QPixmap::fromImage(pixels.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  }
  return cached;
}

} // namespace kanvo
