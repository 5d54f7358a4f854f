/*
 * Turns argument text into numbers and points in two stages: a character scan decides whether the
 * form is allowed, then the library converts it. point splits its text at the separators and
 * passes each piece to number, so one bad coordinate refuses the whole point. The other direction
 * rounds first and then formats.
 */
#include "platform/engine/model/PointReader.h"

#include "core/Points.h"

#include <charconv>
#include <cmath>

namespace kanvo {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::optional<double> PointReader::number(std::string_view text) {
  // Longer texts than this cannot be a number within the range with a sensible fraction.
  if (text.empty() || text.size() > 40) return std::nullopt;
  size_t i = 0;
  if (text[i] == '+' || text[i] == '-') ++i;
  size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  // Refuses "", "+", "." and anything left over such as "1e5" or "2x", while "5." and ".5" pass
  // with one digit.
  if (digits == 0 || i != text.size()) return std::nullopt;
  // std::from_chars takes a leading minus but no plus, so the plus is stepped over.
  const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
  double value = 0;
  const auto result = std::from_chars(begin, text.data() + text.size(), value);
  if (result.ec != std::errc() || !std::isfinite(value) || std::fabs(value) > limit)
    return std::nullopt;
  return value;
}

std::optional<PointArg> PointReader::point(std::string_view text) {
  PointArg p;
  const size_t j = text.find('j');
  const size_t k = text.find('k');
  if (k != std::string_view::npos && (j == std::string_view::npos || k < j)) return std::nullopt;
  const auto x = number(text.substr(0, j));
  if (!x) return std::nullopt;
  p.x = *x;
  if (j == std::string_view::npos) return p;
  // For "3j4k5" the rest is "4k5", giving y 4 and z 5; "3j" leaves an empty rest, which number
  // refuses.
  const std::string_view rest = text.substr(j + 1);
  const size_t k2 = rest.find('k');
  const auto y = number(rest.substr(0, k2));
  if (!y) return std::nullopt;
  p.y = *y;
  p.dimensions = 2;
  if (k2 == std::string_view::npos) return p;
  const auto z = number(rest.substr(k2 + 1));
  if (!z) return std::nullopt;
  p.z = *z;
  p.dimensions = 3;
  return p;
}

double PointReader::rounded(double value) {
  const double r = std::round(value * 1000.0) / 1000.0;
  // -0.0004 rounds to -0.0, which equals 0 and is replaced by plain 0.0.
  return r == 0 ? 0.0 : r;
}

std::string PointReader::text(double x, double y) {
  return VR(rounded(x), rounded(y)).text().text();
}

} // namespace kanvo
