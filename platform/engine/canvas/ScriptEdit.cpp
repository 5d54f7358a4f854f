/*
 * Keeps the left margin as wide as the line numbers need and shows one error as a tinted line with
 * a wavy underlined word. The margin is set anew after each change of the line count or the
 * widget's size. The error is drawn with extra selections, so it never becomes part of the text,
 * and marked tells whether one is shown.
 */
#include "platform/engine/canvas/ScriptEdit.h"

#include "platform/engine/canvas/LineNumberArea.h"
#include "platform/engine/canvas/ScriptHighlighter.h"
#include "platform/framework/ListWidget.h"

#include <QFontDatabase>
#include <QTextBlock>

namespace kanvo {

ScriptEdit::ScriptEdit(QWidget* parent)
    : QPlainTextEdit(parent), numbers(new LineNumberArea(*this)) {
  setObjectName("scriptText");
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  numbers->setFont(font());
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // The request box's completion serves every box that asks for it.
  setProperty("kanvoCompletion", true);
  new ScriptHighlighter(document());
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { keepMargin(); });
  // An edit of the marked line makes its mark out of date.
  connect(document(), &QTextDocument::contentsChanged, this, [this] {
    // Any change of the text ends the mark, on whichever line it falls, since lines above may have
    // moved it.
    if (marked >= 0) unmarkError();
  });
  keepMargin();
}

void ScriptEdit::keepMargin() {
  setViewportMargins(numbers->neededWidth(), 0, 0, 0);
  const QRect inside = contentsRect();
  numbers->setGeometry(inside.left(), inside.top(), numbers->neededWidth(), inside.height());
}

void ScriptEdit::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  keepMargin();
}

void ScriptEdit::markError(int line, int column, int width) {
  const QTextBlock block = document()->findBlockByNumber(line);
  if (!block.isValid()) return;
  marked = line;
  const QColor error = ListWidget::errorColour(palette());
  QTextEdit::ExtraSelection wholeLine;
  wholeLine.cursor = QTextCursor(block);
  QColor tint = error;
  tint.setAlpha(40);
  wholeLine.format.setBackground(tint);
  wholeLine.format.setProperty(QTextFormat::FullWidthSelection, true);
  QTextEdit::ExtraSelection word;
  word.cursor = QTextCursor(block);
  // A block's length counts its line end, so length - 1 is where the text stops. In "abc" (length
  // 4), column 1 with width 0 still marks "b", while column 9 is pulled back to 3 and marks
  // nothing.
  const int from = std::min(column, block.length() - 1);
  word.cursor.setPosition(block.position() + from);
  word.cursor.setPosition(block.position() +
                              std::min(from + std::max(width, 1), block.length() - 1),
                          QTextCursor::KeepAnchor);
  word.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  word.format.setUnderlineColor(error);
  word.format.setForeground(error);
  setExtraSelections({wholeLine, word});
  setTextCursor(word.cursor);
  centerCursor();
}

void ScriptEdit::unmarkError() {
  marked = -1;
  setExtraSelections({});
}

} // namespace kanvo
