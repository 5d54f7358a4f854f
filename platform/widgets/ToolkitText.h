#pragma once

#include <QString>
#include <QVariant>

#include <string>
#include <string_view>

class QObject;

namespace kanvo {

// ToolkitText is the one place where the program's texts, which are bytes of no fixed encoding
// (String, std::string), become the toolkit's text and back. The rule, line by line: a line
// that is valid UTF-8 shows as UTF-8; any other line shows as Latin-1, so every byte is a
// character and none is lost or replaced. Back from the toolkit a line goes as UTF-8, unless it
// was shown from bytes that are not UTF-8 and still reads as it was shown: then it goes back as
// exactly those bytes. So every byte string that is shown and read back unchanged is the byte
// string it was, whatever its encoding. The memory of what was shown lives with what shows it
// (a widget, or a list item's data); this class keeps no state of its own. It knows nothing of
// line-break conventions: "\n" is the line break on both sides.
class ToolkitText {
public:
  /// The item data role under which a list or combo box item keeps its bytes.
  static constexpr int bytesRole = Qt::UserRole + 75;

  /// True when every byte of \p bytes is ASCII: then they show as they are in any encoding.
  [[nodiscard]] static bool isAscii(std::string_view bytes);
  /// True when \p bytes are well-formed UTF-8 (no overlong forms, surrogates or code points
  /// beyond U+10FFFF); true for the empty text.
  [[nodiscard]] static bool isUtf8(std::string_view bytes);
  /// How \p bytes show: each line as UTF-8 where it is UTF-8, as Latin-1 where it is not.
  [[nodiscard]] static QString shown(std::string_view bytes);
  /// \p text as UTF-8 bytes.
  [[nodiscard]] static std::string utf8(const QString& text);
  /// \p text in the encoding that \p source shows in: UTF-8 when \p source is UTF-8, otherwise
  /// Latin-1. For a piece of \p source (a key of a key binding) this gives its bytes back.
  [[nodiscard]] static std::string inEncodingOf(const QString& text, std::string_view source);

  /// Shows \p bytes on \p holder: returns the text to show and remembers, on \p holder, the
  /// lines that are not UTF-8 with their bytes (added to what it remembered before).
  [[nodiscard]] static QString show(QObject& holder, std::string_view bytes);
  /// The bytes of \p text read back from \p holder, line by line as the rule says.
  [[nodiscard]] static std::string bytes(const QObject& holder, const QString& text);

  /// The data that keeps an item's \p bytes (under bytesRole).
  [[nodiscard]] static QVariant itemData(std::string_view bytes);
  /// The bytes of an item that reads \p text and keeps \p data: the kept bytes while the item
  /// still reads as they show, otherwise UTF-8.
  [[nodiscard]] static std::string itemBytes(const QString& text, const QVariant& data);
};

} // namespace kanvo
