/*
 * Colours a script line by line, giving each word a format chosen by its kind and the
 * application's palette. Qt calls highlightBlock for a line that needs colouring; the line is
 * split into words as UTF-8 bytes, and the words' offsets are mapped back to the positions Qt
 * counts in. No state passes from one line to the next, so each line is coloured from its own text
 * alone.
 */
#include "platform/engine/canvas/ScriptHighlighter.h"

#include "core/ScriptHeader.h"
#include "platform/widgets/ToolkitText.h"

#include <QApplication>
#include <QPalette>

namespace kanvo {

ScriptHighlighter::ScriptHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

QTextCharFormat ScriptHighlighter::formatOf(ScriptWord::Kind kind, bool dark) {
  QTextCharFormat format;
  // Each pair: on a light base, on a dark one.
  const auto colour = [&format, dark](QColor light, QColor onDark) {
    format.setForeground(dark ? onDark : light);
  };
  switch (kind) {
  case ScriptWord::Kind::Name: format.setFontWeight(QFont::Bold); break;
  case ScriptWord::Kind::StatementWord:
    colour(QColor(0x8E, 0x24, 0xAA), QColor(0xD0, 0x8E, 0xF0));
    format.setFontWeight(QFont::Bold);
    break;
  case ScriptWord::Kind::OperationWord:
    colour(QColor(0x1A, 0x50, 0xB8), QColor(0x7F, 0xB2, 0xFF));
    break;
  case ScriptWord::Kind::Number:
  case ScriptWord::Kind::Point: colour(QColor(0x00, 0x7A, 0x7A), QColor(0x5F, 0xD7, 0xD7)); break;
  case ScriptWord::Kind::Quoted: colour(QColor(0x2E, 0x7D, 0x32), QColor(0x8B, 0xD8, 0x8F)); break;
  case ScriptWord::Kind::Comment:
    colour(QColor(0x70, 0x70, 0x70), QColor(0xA0, 0xA0, 0xA0));
    format.setFontItalic(true);
    break;
  }
  return format;
}

void ScriptHighlighter::highlightBlock(const QString& text) {
  // The header marks the file as a script; it is no statement.
  if (currentBlock().blockNumber() == 0 && text == QLatin1String(scriptHeader)) return;
  const std::string bytes = ToolkitText::utf8(text);
  const bool dark = QApplication::palette().color(QPalette::Base).lightness() < 128;
  // Words are found by byte offset, but setFormat counts UTF-16 units, so the text before an
  // offset is converted and measured. In "é 12" the number starts at byte 3, yet at position 2.
  const auto position = [&bytes](size_t at) {
    return static_cast<int>(ToolkitText::shown(std::string_view(bytes).substr(0, at)).size());
  };
  for (const ScriptWord& word : ScriptWords::of(bytes)) {
    const int from = position(word.at);
    setFormat(from, position(word.at + word.length) - from, formatOf(word.kind, dark));
  }
}

} // namespace kanvo
