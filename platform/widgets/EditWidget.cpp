#include "platform/widgets/EditWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include <algorithm>

namespace kanvo {

EditWidget::EditWidget(bool wantsReturn, QWidget* parent)
    : QPlainTextEdit(parent), wantReturn(wantsReturn) {
  setTabChangesFocus(true);
}

void EditWidget::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
  const QString text = source->text();
  // What a selection holds is replaced by the paste, so it counts as room.
  const int kept =
      document()->characterCount() - 1 - static_cast<int>(textCursor().selectedText().size());
  const int room = std::max(0, longest - kept);
  if (text.size() <= room) return QPlainTextEdit::insertFromMimeData(source);
  QApplication::beep();
  textCursor().insertText(text.left(room));
  ensureCursorVisible();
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
