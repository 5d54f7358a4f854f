#include "platform/engine/canvas/WindowOnlyKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace kanvo {

WindowOnlyKeys::WindowOnlyKeys(QWidget& window, QList<QKeySequence> keys)
    : QObject(&window), window(window), keys(std::move(keys)) {
  if (QCoreApplication* program = QCoreApplication::instance()) program->installEventFilter(this);
}

bool WindowOnlyKeys::eventFilter(QObject* watched, QEvent* event) {
  // Before a key becomes a shortcut, the focused control is asked whether it uses the key
  // itself; an accepted question hands the key to the control instead.
  if (event->type() != QEvent::ShortcutOverride) return false;
  const auto* focused = qobject_cast<QWidget*>(watched);
  if (focused == nullptr || focused->window() == &window) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (!keys.contains(QKeySequence(key->keyCombination()))) return false;
  event->accept();
  return true;
}

} // namespace kanvo
