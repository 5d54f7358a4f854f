#include "platform/engine/svg/SvgPicture.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

// The module's entry (SvgWriterEntry): the one symbol it shows.
extern "C" __attribute__((visibility("default"))) bool
kanvoWriteSvg(const kanvo::SvgPicture& picture, QByteArray& out) {
  QBuffer buffer(&out);
  if (!buffer.open(QIODevice::WriteOnly)) return false;
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(picture.size);
  svg.setViewBox(QRect(QPoint(0, 0), picture.size));
  // At 96 dots an inch an SVG viewer shows one of its units as one pixel: the drawing opens at
  // the size it was given.
  svg.setResolution(96);
  svg.setTitle(picture.title);
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  picture.draw(painter);
  return painter.end();
}
