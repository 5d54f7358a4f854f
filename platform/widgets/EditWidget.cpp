#include "platform/widgets/EditWidget.h"

#include <QKeyEvent>
#include <QTextCursor>

namespace kanvo {

EditWidget::EditWidget(bool wantsReturn, QWidget* parent)
    : QPlainTextEdit(parent), wantReturn(wantsReturn) {
  setTabChangesFocus(true);
}

void EditWidget::replaceText(const QString& text) {
  if (toPlainText() == text) return;
  // setPlainText would also empty the undo history.
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.insertText(text);
  cursor.endEditBlock();
  cursor.movePosition(QTextCursor::Start);
  setTextCursor(cursor);
}

void EditWidget::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  if (wantReturn || (event->modifiers() & Qt::ControlModifier) != 0) {
    // A plain line break; Qt's own Shift+Enter would insert a line separator instead.
    insertPlainText(QStringLiteral("\n"));
    ensureCursorVisible();
    event->accept();
    return;
  }
  event->ignore(); // the dialog presses its default button
}

} // namespace kanvo
