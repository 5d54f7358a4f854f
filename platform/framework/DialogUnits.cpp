#include "platform/framework/DialogUnits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kanvo {

int mulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  const long long product = static_cast<long long>(a) * b;
  const long long half = std::llabs(static_cast<long long>(c)) / 2;
  const bool negative = (product < 0) != (c < 0);
  const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(c));
  return static_cast<int>(negative ? -magnitude : magnitude);
}

DialogUnits DialogUnits::fromLetters(double lettersWidth, int height) {
  // The framework takes the width of the 52 letters in whole pixels, halves it to the width of
  // two letters' average (truncating) and rounds that pair's half up.
  const int total = std::max(0, static_cast<int>(std::ceil(lettersWidth - 1e-9)));
  return DialogUnits((total / 26 + 1) / 2, std::max(1, height));
}

int DialogUnits::toPixelsX(int units) const { return mulDiv(units, baseX, 4); }

int DialogUnits::toPixelsY(int units) const { return mulDiv(units, baseY, 8); }

CRect DialogUnits::toPixels(int x, int y, int cx, int cy) const {
  const int left = toPixelsX(x);
  const int top = toPixelsY(y);
  return CRect(left, top, left + toPixelsX(cx), top + toPixelsY(cy));
}

} // namespace kanvo
