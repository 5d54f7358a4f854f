#include "platform/framework/DialogUnits.h"

#include <cstdlib>

namespace {
constexpr int referencePointSize = 8;
constexpr int referenceBaseX = 6;
constexpr int referenceBaseY = 13;
} // namespace

int mulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  const long long product = static_cast<long long>(a) * b;
  const long long half = std::llabs(static_cast<long long>(c)) / 2;
  const bool negative = (product < 0) != (c < 0);
  const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(c));
  return static_cast<int>(negative ? -magnitude : magnitude);
}

DialogUnits::DialogUnits(const std::string& /*fontName*/, int pointSize)
    : baseX(mulDiv(referenceBaseX, pointSize > 0 ? pointSize : referencePointSize,
                   referencePointSize)),
      baseY(mulDiv(referenceBaseY, pointSize > 0 ? pointSize : referencePointSize,
                   referencePointSize)) {}

int DialogUnits::toPixelsX(int units) const { return mulDiv(units, baseX, 4); }

int DialogUnits::toPixelsY(int units) const { return mulDiv(units, baseY, 8); }

CRect DialogUnits::toPixels(int x, int y, int cx, int cy) const {
  const int left = toPixelsX(x);
  const int top = toPixelsY(y);
  return CRect(left, top, left + toPixelsX(cx), top + toPixelsY(cy));
}
