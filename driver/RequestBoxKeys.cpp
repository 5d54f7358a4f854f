/*
 * Turns Ctrl+Up and Ctrl+Down in the request box into steps through a history owned elsewhere. An
 * application-wide event filter catches the key before the box does and hands it to step, which
 * replaces the box's text with the request the history returns.
 */
#include "driver/RequestBoxKeys.h"

#include "driver/ManagerControls.h"

#include "platform/widgets/ToolkitText.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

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
  if (!back) return ManagerControls::setRequestText(history.next());
  // Only a step back hands the history the text now in the box.
  const auto* box = ManagerControls::control<QPlainTextEdit>(IDC_REQUEST);
  const std::string shown = box != nullptr ? ToolkitText::bytes(*box, box->toPlainText()) : "";
  return ManagerControls::setRequestText(history.previous(shown));
}

bool RequestBoxKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Ignoring the keypad modifier lets Ctrl with a number pad arrow work too.
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier ||
      (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down))
    return false;
  if (!ManagerControls::isControl(watched, IDC_REQUEST)) return false;
  // The key came from the request box, so the Client Manager is open.
  (void)step(key->key() == Qt::Key_Up);
  return true;
}

} // namespace kanvo
