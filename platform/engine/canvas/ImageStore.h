#pragma once

#include "core/Failure.h"

#include <QImage>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kanvo {

// ImageStore holds the bitmaps loaded into the engine, each under the name of its file without
// folder and extension. Loading a second file of the same name replaces the first. It reads
// files with Qt's image reader and draws nothing; clearing the picture leaves it alone. It also
// keeps the images made smaller for drawing: many sub-pictures may show one large image at one
// size, and scaling it down once is cheap where scaling it at every paint is not.
class ImageStore {
public:
  /// Loads \p path (a relative one is looked up as FileLookup says); fails with "cannot load
  /// image 'PATH'" when it cannot be read as an image.
  [[nodiscard]] Failure load(const std::string& path);
  /// The image called \p name, or null.
  [[nodiscard]] const QImage* find(const std::string& name) const;
  /// The pixel size of the image called \p name.
  [[nodiscard]] std::optional<std::pair<int, int>> size(const std::string& name) const;
  /// Image \p name at \p width x \p height pixels, taken pixel by pixel (as the canvas draws
  /// images, without smoothing); null when there is no such image or the size is not positive.
  /// Made on first use and kept until that image is loaded again or the kept ones grow too big.
  [[nodiscard]] const QImage* scaled(const std::string& name, int width, int height) const;
  /// How many scaled images have been made so far.
  [[nodiscard]] size_t scalingsMade() const { return made; }
  /// The names in the order they were first loaded.
  [[nodiscard]] std::vector<std::string> names() const;
  /// The name a file is known by: "pics/Cat3.bmp" is "Cat3".
  [[nodiscard]] static std::string nameOf(const std::string& path);

  /// No more bytes than this are kept in scaled images.
  static constexpr qsizetype scaledBudget = 256 * 1024 * 1024;

private:
  std::vector<std::pair<std::string, QImage>> images;
  mutable std::map<std::tuple<std::string, int, int>, QImage> scaledImages;
  mutable qsizetype scaledBytes = 0;
  mutable size_t made = 0;
};

} // namespace kanvo
