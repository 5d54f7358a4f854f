/*
 * Builds a font from a face and size, measures it for dialog units and keeps the pair for later
 * calls. of is the way in: it looks the pair up and constructs it only on first use.
 */
#include "platform/framework/DialogFont.h"

#include <QFontMetrics>

#include <map>
#include <memory>
#include <utility>

namespace kanvo {

namespace {

constexpr int defaultPointSize = 8;

QFont templateFace(const std::string& face, int pointSize) {
  QFont font(QString::fromStdString(face));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(pointSize > 0 ? pointSize : defaultPointSize);
  return font;
}

// The framework's measure: the whole run of letters, and the height of a line.
DialogUnits measured(const QFont& font) {
  static const QString letters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const QFontMetrics metrics(font);
  return DialogUnits::fromLetters(metrics.horizontalAdvance(letters), metrics.height());
}

} // namespace

// baseUnits is measured on toolkitFont, so toolkitFont must stay declared before it in the class.
DialogFont::DialogFont(const std::string& face, int pointSize)
    : toolkitFont(templateFace(face, pointSize)), baseUnits(measured(toolkitFont)) {}

const DialogFont& DialogFont::of(const std::string& face, int pointSize) {
  static std::map<std::pair<std::string, int>, std::unique_ptr<DialogFont>> measuredFonts;
  // A new key starts with a null pointer. The map owns the fonts, so returned references stay
  // valid as it grows.
  std::unique_ptr<DialogFont>& entry = measuredFonts[{face, pointSize}];
  if (entry == nullptr) entry.reset(new DialogFont(face, pointSize));
  return *entry;
}

} // namespace kanvo
