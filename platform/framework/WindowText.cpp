/*
 * Moves text between widgets and the framework's byte strings, turning line breaks and character
 * encoding both ways. Reading and writing each pick a branch by the widget's kind, with a
 * top-level window tested first, so its title is used whatever its class. Multi-line edits go
 * through the two line-break conversions, and ToolkitText turns characters into bytes and back,
 * given the widget as holder.
 */
#include "platform/framework/WindowText.h"

#include "platform/widgets/EditWidget.h"
#include "platform/widgets/ToolkitText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace kanvo {

std::string WindowText::toFramework(const QString& text, const QObject* holder) {
  QString lines = text;
  // Paragraph and line separators become "\n" before the bytes are made, because the loop below
  // only expands "\n".
  lines.replace(QChar(0x2029), QLatin1Char('\n')).replace(QChar(0x2028), QLatin1Char('\n'));
  const std::string bytes =
      holder != nullptr ? ToolkitText::bytes(*holder, lines) : ToolkitText::utf8(lines);
  std::string converted;
  converted.reserve(bytes.size());
  for (const char c : bytes) {
    // Only the "\r" is added here; the "\n" follows from the append below, so "a\nb" grows from
    // three bytes to four.
    if (c == '\n') converted += '\r';
    // The framework's texts end at a NUL: one that was pasted into the box reads as a blank,
    // so that nothing after it is lost.
    converted += c == '\0' ? ' ' : c;
  }
  return converted;
}

QString WindowText::fromFramework(const std::string& text, QObject* holder) {
  // "\r\n", and a lone "\r" or "\n", is one line break.
  std::string lines;
  lines.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r') {
      lines += text[at];
      continue;
    }
    lines += '\n';
    // Skips the "\n" of a pair already written as one break: "a\r\n\rb" becomes "a\n\nb".
    if (at + 1 < text.size() && text[at + 1] == '\n') ++at;
  }
  return holder != nullptr ? ToolkitText::show(*holder, lines) : ToolkitText::shown(lines);
}
// Walks the text, adding up framework characters until index is reached. In "a\nb" index 3 gives
// position 2, before the "b"; index 2, inside the break, also gives 2, since a break is never
// split.
int WindowText::toolkitPosition(const QString& text, int index) {
  if (index < 0) return static_cast<int>(text.size());
  int framework = 0;
  int position = 0;
  while (position < text.size() && framework < index) {
    framework += text.at(position) == QLatin1Char('\n') ? 2 : 1;
    ++position;
  }
  return position;
}

std::string WindowText::get(const QWidget* widget) {
  if (widget == nullptr) return {};
  if (widget->isWindow()) return ToolkitText::bytes(*widget, widget->windowTitle());
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
    return toFramework(edit->toPlainText(), edit);
  if (const auto* line = qobject_cast<const QLineEdit*>(widget))
    return ToolkitText::bytes(*line, line->text());
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
    return ToolkitText::bytes(*button, button->text());
  if (const auto* group = qobject_cast<const QGroupBox*>(widget))
    return ToolkitText::bytes(*group, group->title());
  if (const auto* label = qobject_cast<const QLabel*>(widget))
    return ToolkitText::bytes(*label, label->text());
  if (const auto* combo = qobject_cast<const QComboBox*>(widget))
    return ToolkitText::itemBytes(combo->currentText(), combo->currentData(ToolkitText::bytesRole));
  return {};
}

// A widget of no kind tested here, such as a combo box inside a dialog, is left unchanged.
void WindowText::set(QWidget* widget, const std::string& text) {
  if (widget == nullptr) return;
  if (widget->isWindow()) {
    widget->setWindowTitle(ToolkitText::show(*widget, text));
  } else if (auto* edit = dynamic_cast<EditWidget*>(widget)) {
    edit->replaceText(fromFramework(text, edit));
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
    plain->setPlainText(fromFramework(text, plain));
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    // A line edit holds one line, so each break, already folded to a single "\n", becomes one
    // blank.
    line->setText(fromFramework(text, line).replace(QLatin1Char('\n'), QLatin1Char(' ')));
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(ToolkitText::show(*button, text));
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(ToolkitText::show(*group, text));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(ToolkitText::show(*label, text));
  }
}

} // namespace kanvo
