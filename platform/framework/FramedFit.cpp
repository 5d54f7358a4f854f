#include "platform/framework/FramedFit.h"

#include "platform/framework/WorkArea.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace kanvo {

FramedFit::FramedFit(QWidget& window) : QObject(&window), window(window) {
  window.installEventFilter(this);
}

void FramedFit::watch(QWidget& window) { new FramedFit(window); }

QSize FramedFit::frameOf(const QWidget& window) {
  const QSize frame = window.frameGeometry().size() - window.geometry().size();
  if (frame.isNull()) return frame;
  // The toolkit rounds each edge of the frame to its own units; at a scale that is not whole
  // (1.5) the frame's pixels can then come to a unit more than it says.
  const qreal scale = window.devicePixelRatioF();
  if (scale == std::floor(scale)) return frame;
  return frame + QSize(1, 1);
}

void FramedFit::fit(QWidget& window, QSize wanted) {
  const QScreen* shownOn = window.screen();
  if (shownOn == nullptr) return;
  const QRect area = shownOn->availableGeometry();
  const QSize frame = frameOf(window);
  window.resize(wanted.boundedTo(area.size() - frame).expandedTo(window.minimumSizeHint()));
  const QPoint corner = window.frameGeometry().topLeft();
  const QSize outer = window.size() + frame;
  const RECT fitted = WorkArea::fitted(
      RECT{corner.x(), corner.y(), corner.x() + outer.width(), corner.y() + outer.height()},
      RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
  if (fitted.left != corner.x() || fitted.top != corner.y()) window.move(fitted.left, fitted.top);
}

bool FramedFit::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window || event->type() != QEvent::Move || !window.isVisible()) return false;
  if (frameOf(window).isNull()) return false;
  // Once is enough: the fit moves the window itself, and a person's moves are theirs.
  window.removeEventFilter(this);
  fit(window, window.size());
  deleteLater();
  return false;
}

} // namespace kanvo
