#pragma once

#include <QPixmap>
#include <QProxyStyle>

#include <optional>

namespace kanvo {

// ProgramStyle is the toolkit's own style with what it draws from image files read so that
// start-up does not pay for it. The toolkit reads such a file by first asking every
// image-format plugin whether it reads it, which loads them all (and the SVG library with one
// of them). So the standard icons of the bars' extension buttons are made when first shown
// (DeferredIcon), not when the bar is built: a bar that fits its window never shows them. And
// the Fusion style's group box frame image is read as the PNG it is, without asking the
// plugins. What a person sees is the base style's, pixel for pixel; every other element is
// drawn by the base style unchanged.
class ProgramStyle : public QProxyStyle {
public:
  /// On \p base (owned from now on), or on the toolkit's default style when null.
  explicit ProgramStyle(QStyle* base = nullptr);

  [[nodiscard]] QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                                   const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

  /// True for the icons made only when first shown.
  [[nodiscard]] static bool deferred(StandardPixmap which);

private:
  /// Draws the Fusion group box frame of \p option; false when the base style is another.
  [[nodiscard]] bool drawGroupBoxFrame(const QStyleOption& option, QPainter& painter,
                                       const QWidget* widget) const;

  /// The Fusion frame image, read on first use.
  mutable std::optional<QPixmap> groupBoxFrame;
};

} // namespace kanvo
