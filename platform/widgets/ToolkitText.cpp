#include "platform/widgets/ToolkitText.h"

#include <algorithm>

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringDecoder>
#include <QStringList>
#include <QUtf8StringView>

#include <utility>
#include <vector>

namespace kanvo {

namespace {

constexpr const char* memoryProperty = "kanvoShownBytes";
constexpr const char* lastShownProperty = "kanvoLastShown";
// A holder forgets what it showed once it has remembered this many lines that are not UTF-8,
// so that a long session cannot grow the memory without end.
constexpr int memoryLimit = 4096;

// The lines of \p bytes, split at "\n" (which belongs to neither line).
std::vector<std::string_view> linesOf(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t end = bytes.find('\n'); end != std::string_view::npos;
       start = end + 1, end = bytes.find('\n', start))
    lines.push_back(bytes.substr(start, end - start));
  lines.push_back(bytes.substr(start));
  return lines;
}

QString shownLine(std::string_view line) {
  const QByteArrayView view(line.data(), static_cast<qsizetype>(line.size()));
  if (!ToolkitText::isUtf8(line)) return QString::fromLatin1(view);
  // QString::fromUtf8 would drop a leading byte order mark, which is a character of the line.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  return decoder(view);
}

QVariantHash memoryOf(const QObject& holder) { return holder.property(memoryProperty).toHash(); }

} // namespace

bool ToolkitText::isAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

bool ToolkitText::isUtf8(std::string_view bytes) {
  return QUtf8StringView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8();
}

QString ToolkitText::shown(std::string_view bytes) {
  // ASCII reads the same in every encoding: most lines need no split and no decoder.
  if (isAscii(bytes))
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QStringList lines;
  for (const std::string_view line : linesOf(bytes)) lines.append(shownLine(line));
  return lines.join(QLatin1Char('\n'));
}

std::string ToolkitText::utf8(const QString& text) { return text.toStdString(); }

std::string ToolkitText::inEncodingOf(const QString& text, std::string_view source) {
  if (isUtf8(source)) return utf8(text);
  const QByteArray latin1 = text.toLatin1();
  return std::string(latin1.constData(), static_cast<size_t>(latin1.size()));
}

QString ToolkitText::show(QObject& holder, std::string_view bytes) {
  QVariantHash memory = memoryOf(holder);
  QStringList lines;
  for (const std::string_view line : linesOf(bytes)) {
    lines.append(shownLine(line));
    if (isUtf8(line)) continue;
    if (memory.size() >= memoryLimit) memory.clear();
    memory.insert(lines.back(), QByteArray(line.data(), static_cast<qsizetype>(line.size())));
  }
  holder.setProperty(memoryProperty, memory);
  const QString text = lines.join(QLatin1Char('\n'));
  // The whole text too: two lines that show alike (one UTF-8, one not) still go back apart
  // while the text is as it was shown.
  holder.setProperty(lastShownProperty, QVariantList{text, itemData(bytes)});
  return text;
}

std::string ToolkitText::bytes(const QObject& holder, const QString& text) {
  const QVariantList last = holder.property(lastShownProperty).toList();
  if (last.size() == 2 && last[0].toString() == text) return itemBytes(text, last[1]);
  const QVariantHash memory = memoryOf(holder);
  if (memory.isEmpty()) return utf8(text);
  std::string result;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) result += '\n';
    const auto found = memory.constFind(lines[i]);
    if (found == memory.constEnd()) {
      result += utf8(lines[i]);
      continue;
    }
    const QByteArray original = found->toByteArray();
    result.append(original.constData(), static_cast<size_t>(original.size()));
  }
  return result;
}

QVariant ToolkitText::itemData(std::string_view bytes) {
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToolkitText::itemBytes(const QString& text, const QVariant& data) {
  if (data.typeId() != QMetaType::QByteArray) return utf8(text);
  const QByteArray kept = data.toByteArray();
  const std::string_view view(kept.constData(), static_cast<size_t>(kept.size()));
  if (shown(view) != text) return utf8(text);
  return std::string(view);
}

} // namespace kanvo
