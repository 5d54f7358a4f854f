#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kanvo {

/// A point as written in a request: one, two or three coordinates.
struct PointArg {
  double x = 0;
  double y = 0;
  double z = 0;
  int dimensions = 1; ///< how many coordinates were written
};

// PointReader reads the numbers and points of statement arguments: decimal numbers with an
// optional sign and fraction, and the point forms "x", "xjy" and "xjykz". It is strict where the
// client's own point reader is lenient, because here a wrong argument must be reported: no
// exponents, no trailing characters, and nothing beyond the engine's coordinate range.
class PointReader {
public:
  /// The largest coordinate magnitude the engine accepts.
  static constexpr double limit = 1e7;
  /// The number written in \p text, if it is one and lies within the range.
  [[nodiscard]] static std::optional<double> number(std::string_view text);
  /// The point written in \p text, if it is one.
  [[nodiscard]] static std::optional<PointArg> point(std::string_view text);
  /// \p value rounded to three decimals, without a negative zero.
  [[nodiscard]] static double rounded(double value);
  /// "xjy" in the client's point text form, after rounding to three decimals.
  [[nodiscard]] static std::string text(double x, double y);
};

} // namespace kanvo
