/*
 * Forwards each request to a style's standard icon, which real() fetches on the first one and
 * keeps for the rest.
 */
#include "platform/widgets/DeferredIcon.h"

#include <QPainter>

namespace kanvo {

DeferredIcon::DeferredIcon(const QStyle* style, QStyle::StandardPixmap which)
    : style(style), which(which) {}

void DeferredIcon::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                         QIcon::State state) {
  real().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIcon::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  return real().actualSize(size, mode, state);
}

QPixmap DeferredIcon::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  return real().pixmap(size, mode, state);
}

QPixmap DeferredIcon::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                   qreal scale) {
  return real().pixmap(size, scale, mode, state);
}

void DeferredIcon::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) {
  real().addPixmap(pixmap, mode, state);
}

void DeferredIcon::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                           QIcon::State state) {
  real().addFile(fileName, size, mode, state);
}

QList<QSize> DeferredIcon::availableSizes(QIcon::Mode mode, QIcon::State state) {
  return real().availableSizes(mode, state);
}

// Even asking for the name makes the icon.
QString DeferredIcon::iconName() { return real().name(); }

QIconEngine* DeferredIcon::clone() const {
  auto* copy = new DeferredIcon(style, which);
  // An icon already made goes along, so the copy does not ask the style again; a copy taken
  // earlier makes its own.
  copy->icon = icon;
  return copy;
}

QIcon& DeferredIcon::real() {
  // The QPointer turns null once the style is destroyed. An empty icon is then stored, and since
  // the optional counts as filled, it stays for good.
  if (!icon) icon = style != nullptr ? style->standardIcon(which) : QIcon();
  return *icon;
}

} // namespace kanvo
