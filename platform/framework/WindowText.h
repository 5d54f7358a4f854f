#pragma once

#include <QString>

class QObject;

#include <string>

class QWidget;

namespace kanvo {

// WindowText reads and writes the text of a framework window the way the framework shows it:
// a top-level window's caption, a button's or label's caption, an edit control's contents with
// "\r\n" line breaks, a combo box's shown entry. The bytes cross as ToolkitText says, and a
// widget remembers what it was given, so that reading back unchanged text gives the same bytes.
// It keeps no state of its own.
class WindowText {
public:
  /// The text of \p widget.
  [[nodiscard]] static std::string get(const QWidget* widget);
  /// Sets the text of \p widget.
  static void set(QWidget* widget, const std::string& text);

  /// An edit control's text with "\r\n" line breaks, read back from \p holder (the widget that
  /// showed it; null for none). A NUL in it reads as a blank: the framework's texts end at one.
  [[nodiscard]] static std::string toFramework(const QString& text,
                                               const QObject* holder = nullptr);
  /// The framework's text with "\r\n" (or a lone "\r" or "\n") as a line break, to be shown
  /// on \p holder, which remembers it (null for none).
  [[nodiscard]] static QString fromFramework(const std::string& text, QObject* holder = nullptr);
  /// The toolkit's cursor position for the framework's character \p index in \p text, where a
  /// line break counts two characters; -1 or an index past the end is the end.
  [[nodiscard]] static int toolkitPosition(const QString& text, int index);
};

} // namespace kanvo
