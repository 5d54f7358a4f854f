/*
 * Draws line numbers beside a text editor, reading blocks and cursor from it at each paint and
 * storing none of them. The editor's signals scroll or invalidate the margin, and painting follows
 * from that. Vertical positions are used unconverted, so the margin's top must line up with the
 * viewport's.
 */
#include "platform/engine/canvas/LineNumberArea.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>

namespace kanvo {

LineNumberArea::LineNumberArea(QPlainTextEdit& editor) : QWidget(&editor), editor(editor) {
  setObjectName("lineNumbers");
  connect(&editor, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy != 0)
      scroll(0, dy);
    else
      update(0, rect.y(), width(), rect.height());
  });
  // The whole margin repaints, since both the line left and the line entered change colour.
  connect(&editor, &QPlainTextEdit::cursorPositionChanged, this, [this] { update(); });
}

int LineNumberArea::neededWidth() const {
  // At least two digits are reserved, so going from 9 to 10 lines keeps the width; 1000 lines need
  // four.
  const int digits = static_cast<int>(QString::number(std::max(1, editor.blockCount())).size());
  return 10 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(2, digits);
}

void LineNumberArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
  const int current = editor.textCursor().blockNumber();
  // From the first line in view down to the margin's bottom; a line's place is where the
  // editor draws its first character.
  for (QTextBlock block = editor.cursorForPosition(QPoint(0, 0)).block(); block.isValid();
       block = block.next()) {
    const QRect line = editor.cursorRect(QTextCursor(block));
    // Blocks run downwards, so none after this one can touch the area to paint.
    if (line.top() > event->rect().bottom()) break;
    painter.setPen(block.blockNumber() == current ? palette().color(QPalette::Text)
                                                  : palette().color(QPalette::PlaceholderText));
    painter.drawText(0, line.top(), width() - 5, line.height(), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(block.blockNumber() + 1));
  }
}

} // namespace kanvo
