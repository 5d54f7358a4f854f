#pragma once

#include "core/String.h"

#include <cstdint>

// The three point types that travel inside request and response texts, written with the letter
// j before the second coordinate and k before the third ("3j-4", "1j1k1"). They are plain
// values; the text forms compose in a fixed buffer of their own and allocate only the result.

/// An integer 2-D point: the engine's own type, so its two fields and their order are fixed.
struct VX {
  std::int32_t x;
  std::int32_t y;

  /// "XjY" in decimal.
  [[nodiscard]] String text() const;
};

/// A real 2-D point.
struct VR {
  double x = 0;
  double y = 0;

  VR() = default;
  VR(double x, double y) : x(x), y(y) {}
  /// Reads "XjY" as "%8lfj%8lf" would, decimal notation only; unread coordinates stay 0.
  explicit VR(const String& text);

  /// "XjY": both whole numbers without decimals, otherwise both with three decimals.
  [[nodiscard]] String text() const;
};

/// A real 3-D point.
struct V3 {
  double x = 0;
  double y = 0;
  double z = 0;

  /// "XjYkZ": all whole numbers without decimals, otherwise all with three decimals.
  [[nodiscard]] String text() const;
};

/// \p point scaled to length 1; the zero vector gives (0, 0).
[[nodiscard]] VR unitVector(const VR& point);
