/*
 * Sets the selection of an edit control, whichever of the two Qt edit widgets it has.
 */
#include "platform/framework/CEdit.h"

#include "platform/framework/WindowLink.h"
#include "platform/framework/WindowText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace kanvo {

void CEdit::SetSel(int start, int end, BOOL noScroll) {
  QWidget* widget = WindowLink::widgetOf(this);
  if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
    const QString text = edit->toPlainText();
    QTextCursor cursor = edit->textCursor();
    if (start < 0) {
      cursor.clearSelection(); // -1 removes the selection and leaves the caret
    } else {
      cursor.setPosition(WindowText::toolkitPosition(text, start));
      // KeepAnchor leaves the anchor at start and moves just the caret, which ends up at end.
      cursor.setPosition(WindowText::toolkitPosition(text, end), QTextCursor::KeepAnchor);
    }
    edit->setTextCursor(cursor);
    if (noScroll == FALSE) edit->ensureCursorVisible();
    return;
  }
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    if (start < 0) {
      line->deselect();
      return;
    }
    const int length = static_cast<int>(line->text().size());
    const int from = std::min(start, length);
    const int to = end < 0 ? length : std::min(end, length);
    // Qt wants a start and a length here. For a text of 10 characters, SetSel(4, -1) gives from 4
    // and to 10, so 6 characters are selected.
    line->setSelection(from, to - from);
  }
}

} // namespace kanvo
