#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace kanvo {

// SvgPicture is what the SVG writer module is asked to write: a drawing of a size in pixels,
// with a title, shown by an SVG viewer at that size (96 dots an inch). The module's entry
// (svgWriterEntry, of type SvgWriterEntry) draws it and hands back the document; false when
// the drawing could not be made. It holds no picture: draw paints whatever the caller shows.
struct SvgPicture {
  QSize size;
  QString title;
  std::function<void(QPainter&)> draw;
};

/// The module's one entry: writes \p picture as an SVG document into \p out.
using SvgWriterEntry = bool (*)(const SvgPicture& picture, QByteArray& out);
/// The entry's name in the module, and the module's file name.
inline constexpr const char* svgWriterEntry = "kanvoWriteSvg";
inline constexpr const char* svgWriterFile = "kanvo-svg.so";

} // namespace kanvo
