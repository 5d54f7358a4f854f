#include "platform/engine/canvas/ImageStore.h"

#include <QImageReader>
#include <QString>

std::string ImageStore::nameOf(const std::string& path) {
  // Both separators count: names typed on another system may use either.
  const size_t slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = file.find_last_of('.');
  if (dot != std::string::npos && dot > 0) file.erase(dot);
  return file;
}

bool ImageStore::load(const std::string& path) {
  const std::string name = nameOf(path);
  if (name.empty()) return false;
  QImageReader reader(QString::fromStdString(path));
  QImage image = reader.read();
  if (image.isNull()) return false;
  for (auto& [existing, held] : images) {
    if (existing != name) continue;
    held = std::move(image);
    return true;
  }
  images.emplace_back(name, std::move(image));
  return true;
}

const QImage* ImageStore::find(const std::string& name) const {
  for (const auto& [existing, held] : images)
    if (existing == name) return &held;
  return nullptr;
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
