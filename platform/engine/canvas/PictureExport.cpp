#include "platform/engine/canvas/PictureExport.h"

#include "client/Script.h"
#include "core/AtomicFile.h"
#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/KVIfcImpl.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgGenerator>

namespace kanvo {

bool PictureExport::isSvg(const QString& path) {
  return QFileInfo(path).suffix().compare("svg", Qt::CaseInsensitive) == 0;
}

bool PictureExport::isScript(const QString& path) {
  return QFileInfo(path).suffix().compare("kvs", Qt::CaseInsensitive) == 0;
}

Failure PictureExport::write(const CanvasView& view, const QString& path) {
  const bool written = isScript(path) ? writeScript(view, path)
                       : isSvg(path)  ? writeSvg(view, path)
                                      : writePng(view, path);
  if (written) return {};
  return Failure("cannot export the picture to '" + path.toStdString() + "'");
}

bool PictureExport::writePng(const CanvasView& view, const QString& path) {
  return view.render(view.devicePixelRatioF()).save(path, "PNG");
}

bool PictureExport::writeSvg(const CanvasView& view, const QString& path) {
  // The generator reports no write failure of its own: the file is opened here, so one that
  // cannot be written is a failure and not an empty success.
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  svg.setSize(view.size());
  svg.setViewBox(QRect(QPoint(0, 0), view.size()));
  // At 96 dots an inch an SVG viewer shows one of its units as one pixel: the drawing opens at
  // the size the canvas had.
  svg.setResolution(96);
  svg.setTitle("Kanvo picture");
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  view.paintPicture(painter);
  painter.end();
  file.close();
  return file.error() == QFileDevice::NoError;
}

bool PictureExport::writeScript(const CanvasView& view, const QString& path) {
  // A script file as the client's scripts are: its header line, then the statements as Save
  // writes them, put in place in one step, so that one that failed half way never replaces
  // one that opened.
  AtomicFile file(path.toStdString());
  if (!file.isOpen()) return false;
  file.stream() << scriptHeader << '\n';
  view.source().save(file.stream());
  return file.commit();
}

} // namespace kanvo
