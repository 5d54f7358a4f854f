#pragma once

#include "core/Failure.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kanvo {

class CanvasView;

// PictureExport writes what the canvas view shows to a file, in the form its extension names
// (upper or lower case): SVG as vector drawing, a script of the statements that built the
// picture (".kvs", the engine's Save, which opens again to the same picture), or any bitmap form
// Qt's image writer knows (PNG, JPEG, BMP, ...) at the screen's device-pixel resolution. The
// images go through the renderer the view paints with, so the file shows what the window shows
// at its current zoom and pan. A name
// whose extension names no form it can write is refused, and nothing is written. The file is
// written through the program's one file writer, so a failed export leaves the old file whole.
// It asks for no file name; the menu and the player do.
class PictureExport {
public:
  /// Writes the view's picture to \p path; fails with "cannot export the picture to 'PATH':
  /// WHY" when the form is unknown or the file could not be written.
  [[nodiscard]] static Failure write(const CanvasView& view, const QString& path);
  /// Writes \p image to \p path in the bitmap form \p format ("PNG", "JPG", ...); fails with
  /// the file writer's reason.
  [[nodiscard]] static Failure writeImage(const QImage& image, const QString& path,
                                          const QByteArray& format);
  /// True when \p extension (without the dot, any case) names a form write() knows.
  [[nodiscard]] static bool knows(const QString& extension);
};

} // namespace kanvo
