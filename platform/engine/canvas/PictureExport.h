#pragma once

#include "platform/engine/model/Failure.h"

#include <QString>

namespace kanvo {

class CanvasView;

// PictureExport writes what the canvas view shows to a file: PNG at the screen's device-pixel
// resolution, SVG as vector drawing, or a script of the statements that built the picture
// (".kvs", the engine's Save, which opens again to the same picture), chosen by the file's
// extension (anything else is PNG). The images go through the renderer the view paints with,
// so the file shows what the window shows at its current zoom and pan. It asks for no file
// name; the menu and the player do.
class PictureExport {
public:
  /// True when \p path names an SVG file.
  [[nodiscard]] static bool isSvg(const QString& path);
  /// True when \p path names a script file (".kvs").
  [[nodiscard]] static bool isScript(const QString& path);
  /// Writes the view's picture to \p path; fails with "cannot export the picture to 'PATH'"
  /// when the file could not be written.
  [[nodiscard]] static Failure write(const CanvasView& view, const QString& path);

private:
  [[nodiscard]] static bool writePng(const CanvasView& view, const QString& path);
  [[nodiscard]] static bool writeSvg(const CanvasView& view, const QString& path);
  [[nodiscard]] static bool writeScript(const CanvasView& view, const QString& path);
};

} // namespace kanvo
