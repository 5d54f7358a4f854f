#pragma once

#include "platform/framework/WinTypes.h"

#include <string>

// DialogUnits converts a dialog template's dialog units into pixels with the base units of the
// template's font: a horizontal unit is a quarter of the base width, a vertical one an eighth of
// the base height, rounded to the nearest pixel as the framework does. The base units of
// "MS Sans Serif" 8 at 96 dpi are 6 x 13 pixels; other fonts and sizes scale those figures by
// their point size (we have no way of measuring the original fonts here). It knows nothing of
// windows.
class DialogUnits {
public:
  /// The base units of \p fontName at \p pointSize.
  DialogUnits(const std::string& fontName, int pointSize);
  /// Explicit base units.
  DialogUnits(int baseWidth, int baseHeight) : baseX(baseWidth), baseY(baseHeight) {}

  /// Horizontal dialog units in pixels.
  int toPixelsX(int units) const;
  /// Vertical dialog units in pixels.
  int toPixelsY(int units) const;
  /// A rectangle at (\p x, \p y) of \p cx x \p cy dialog units, in pixels.
  CRect toPixels(int x, int y, int cx, int cy) const;

  int baseX; ///< pixels of the font's average character width
  int baseY; ///< pixels of the font's height
};

/// \p a * \p b / \p c rounded to the nearest integer, halves away from zero; 0 when \p c is 0.
int mulDiv(int a, int b, int c);
