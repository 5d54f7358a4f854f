#include "driver/RequestBoxKeys.h"

#include "driver/ManagerControls.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace kanvo {

RequestBoxKeys::RequestBoxKeys(RequestHistory& history) : history(history) {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->installEventFilter(this);
}

RequestBoxKeys::~RequestBoxKeys() {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeEventFilter(this);
}

Failure RequestBoxKeys::step(bool back) {
  if (ManagerControls::dialog() == nullptr) return Failure(ManagerControls::notOpen);
  return ManagerControls::setRequestText(back ? history.previous() : history.next());
}

bool RequestBoxKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier ||
      (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down))
    return false;
  if (!ManagerControls::isControl(watched, IDC_REQUEST)) return false;
  // The key came from the request box, so the Client Manager is open.
  (void)step(key->key() == Qt::Key_Up);
  return true;
}

} // namespace kanvo
