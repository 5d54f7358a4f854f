/*
 * Finds the dialog afresh on each call by searching the application's top-level widgets, so no
 * pointer is kept that could outlive a closed window; a control is matched by its id in decimal as
 * object name, "1003" for the request box.
 */
#include "platform/engine/canvas/ManagerControls.h"

#include "platform/framework/ToolkitText.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

const QString windowName = QStringLiteral("dialog102");

} // namespace

QWidget* ManagerControls::dialog() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == windowName && widget->isVisible()) return widget;
  return nullptr;
}

// Unlike dialog(), this accepts a hidden window too; a null or non-widget object gives false.
bool ManagerControls::isControl(const QObject* widget, int id) {
  const auto* w = qobject_cast<const QWidget*>(widget);
  return w != nullptr && w->objectName() == QString::number(id) && w->window() != nullptr &&
         w->window()->objectName() == windowName;
}

Failure ManagerControls::setRequestText(const std::string& text) {
  if (dialog() == nullptr) return Failure("the Client Manager is not open");
  auto* edit = control<QPlainTextEdit>(editId);
  if (edit == nullptr) return Failure("the Client Manager has no request text");
  // The whole text selected and typed over, as a person does, so Ctrl+Z takes it back.
  QTextCursor cursor = edit->textCursor();
  cursor.select(QTextCursor::Document);
  cursor.insertText(ToolkitText::shown(text));
  // textCursor() gave a copy; setting it back leaves the caret after the new text with nothing
  // selected.
  edit->setTextCursor(cursor);
  return {};
}
