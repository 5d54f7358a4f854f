#pragma once

#include "platform/framework/WinTypes.h"

namespace kanvo {

// DialogUnits converts a dialog template's dialog units into pixels with the base units of the
// template's font: a horizontal unit is a quarter of the base width, a vertical one an eighth of
// the base height, rounded to the nearest pixel as the framework does. The base units come from
// the font's measured letters (fromLetters); it measures nothing itself and knows nothing of
// windows.
class DialogUnits {
public:
  /// Explicit base units.
  DialogUnits(int baseWidth, int baseHeight) : baseX(baseWidth), baseY(baseHeight) {}
  /// The base units of a font whose 52 letters A-Z and a-z are \p lettersWidth pixels wide
  /// together and whose lines are \p height pixels high: the average letter width rounded to
  /// the nearest pixel (halves up, as the framework rounds it), and the height.
  [[nodiscard]] static DialogUnits fromLetters(double lettersWidth, int height);

  /// Horizontal dialog units in pixels.
  [[nodiscard]] int toPixelsX(int units) const;
  /// Vertical dialog units in pixels.
  [[nodiscard]] int toPixelsY(int units) const;
  /// A rectangle at (\p x, \p y) of \p cx x \p cy dialog units, in pixels.
  [[nodiscard]] CRect toPixels(int x, int y, int cx, int cy) const;

  int baseX; ///< pixels of the font's average character width
  int baseY; ///< pixels of the font's height
};

/// \p a * \p b / \p c rounded to the nearest integer, halves away from zero; 0 when \p c is 0.
[[nodiscard]] int mulDiv(int a, int b, int c);

} // namespace kanvo
