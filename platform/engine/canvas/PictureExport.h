#pragma once

#include "platform/engine/model/Failure.h"

#include <QString>

namespace kanvo {

class CanvasView;

// PictureExport writes what the canvas view shows to a file: PNG at the screen's device-pixel
// resolution, or SVG as vector drawing, chosen by the file's extension (anything but ".svg" is
// PNG). Both go through the renderer the view paints with, so the file shows what the window
// shows at its current zoom and pan. It asks for no file name; the menu and the player do.
class PictureExport {
public:
  /// True when \p path names an SVG file.
  [[nodiscard]] static bool isSvg(const QString& path);
  /// Writes the view's picture to \p path; fails with "cannot export the picture to 'PATH'"
  /// when the file could not be written.
  [[nodiscard]] static Failure write(const CanvasView& view, const QString& path);

private:
  [[nodiscard]] static bool writePng(const CanvasView& view, const QString& path);
  [[nodiscard]] static bool writeSvg(const CanvasView& view, const QString& path);
};

} // namespace kanvo
