#include "platform/engine/canvas/ImageStore.h"

#include "core/FileLookup.h"
#include "core/RegularFile.h"

#include <QImageReader>
#include <QString>

namespace kanvo {

std::string ImageStore::nameOf(const std::string& path) {
  // Both separators count: names typed on another system may use either.
  const size_t slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = file.find_last_of('.');
  if (dot != std::string::npos && dot > 0) file.erase(dot);
  return file;
}

Failure ImageStore::load(const std::string& path) {
  const std::string name = nameOf(path);
  QImage image;
  // An image named without a folder (an application's own) is looked up where the program
  // keeps such files; the failure names it as it was given. The reader would wait for ever on
  // a named pipe: only a regular file is read.
  if (!name.empty()) {
    const std::string found = FileLookup::resolve(path);
    if (RegularFile::is(found)) image = QImageReader(QString::fromStdString(found)).read();
  }
  if (image.isNull()) return Failure("cannot load image '" + path + "'");
  std::erase_if(scaledImages, [&](const auto& entry) {
    if (std::get<0>(entry.first) != name) return false;
    scaledBytes -= entry.second.sizeInBytes();
    return true;
  });
  for (auto& [existing, held] : images) {
    if (existing != name) continue;
    held = std::move(image);
    return {};
  }
  images.emplace_back(name, std::move(image));
  return {};
}

const QImage* ImageStore::find(const std::string& name) const {
  for (const auto& [existing, held] : images)
    if (existing == name) return &held;
  return nullptr;
}

const QImage* ImageStore::scaled(const std::string& name, int width, int height) const {
  const QImage* image = find(name);
  if (image == nullptr || width <= 0 || height <= 0) return nullptr;
  if (width == image->width() && height == image->height()) return image;
  const auto key = std::make_tuple(name, width, height);
  if (const auto it = scaledImages.find(key); it != scaledImages.end()) return &it->second;
  QImage smaller = image->scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (smaller.isNull()) return nullptr;
  if (scaledBytes + smaller.sizeInBytes() > scaledBudget) {
    scaledImages.clear();
    scaledBytes = 0;
  }
  ++made;
  scaledBytes += smaller.sizeInBytes();
  return &scaledImages.emplace(key, std::move(smaller)).first->second;
}

std::optional<std::pair<int, int>> ImageStore::size(const std::string& name) const {
  const QImage* image = find(name);
  if (image == nullptr) return std::nullopt;
  return std::make_pair(image->width(), image->height());
}

std::vector<std::string> ImageStore::names() const {
  std::vector<std::string> out;
  for (const auto& [name, image] : images) out.push_back(name);
  return out;
}

} // namespace kanvo
