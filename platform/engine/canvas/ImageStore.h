#pragma once

#include <QImage>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// ImageStore holds the bitmaps loaded into the engine, each under the name of its file without
// folder and extension. Loading a second file of the same name replaces the first. It reads
// files with Qt's image reader and draws nothing; clearing the picture leaves it alone.
class ImageStore {
public:
  /// Loads \p path; false when it cannot be read as an image.
  [[nodiscard]] bool load(const std::string& path);
  /// The image called \p name, or null.
  [[nodiscard]] const QImage* find(const std::string& name) const;
  /// The pixel size of the image called \p name.
  [[nodiscard]] std::optional<std::pair<int, int>> size(const std::string& name) const;
  /// The names in the order they were first loaded.
  [[nodiscard]] std::vector<std::string> names() const;
  /// The name a file is known by: "pics/Cat3.bmp" is "Cat3".
  [[nodiscard]] static std::string nameOf(const std::string& path);

private:
  std::vector<std::pair<std::string, QImage>> images;
};
