#include "core/Points.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The composing buffer of every text form. A coordinate in three-decimal fixed notation takes
// at most 314 characters (309 integer digits of the largest double, a sign, the point and
// three decimals), so three of them with their two letters always fit.
constexpr size_t coordinateMax = 320;
char composed[3 * coordinateMax + 4];

// Whole when truncation to a signed 32-bit integer and back gives the value again.
bool isWhole(double c) {
  if (!(c >= -2147483648.0 && c <= 2147483647.0)) return false;
  return static_cast<double>(static_cast<std::int32_t>(c)) == c;
}

char* writeCoordinate(char* out, double c, int decimals) {
  return std::to_chars(out, out + coordinateMax, c, std::chars_format::fixed, decimals).ptr;
}

String compose(const double* coordinates, int count) {
  bool whole = true;
  for (int i = 0; i < count; ++i) whole = whole && isWhole(coordinates[i]);
  const int decimals = whole ? 0 : 3;
  static const char letters[] = {'j', 'k'};
  char* out = composed;
  for (int i = 0; i < count; ++i) {
    if (i > 0) *out++ = letters[i - 1];
    out = writeCoordinate(out, coordinates[i], decimals);
  }
  *out = '\0';
  return String(composed);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads one decimal real number of at most 8 characters from \p p, as the %8lf conversion
// does but without the hexadecimal form and the words for infinity and not-a-number. The
// longest prefix that can begin a number is taken; when that prefix is not itself a number
// the conversion fails. Returns the position after the number, or null on failure.
const char* readNumber(const char* p, double& value) {
  const char* const begin = p;
  const char* const limit = p + 8;
  auto more = [&](const char* q) { return q < limit && *q != '\0'; };
  const char* q = p;
  if (more(q) && (*q == '+' || *q == '-')) ++q;
  int mantissaDigits = 0;
  while (more(q) && isDigit(*q)) ++q, ++mantissaDigits;
  if (more(q) && *q == '.') {
    ++q;
    while (more(q) && isDigit(*q)) ++q, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return nullptr;
  // The number's value ends where its digits end. An exponent letter (and sign) without digits
  // is still taken from the text, as %lf takes it, but adds nothing to the value.
  const char* end = q;
  if (more(q) && (*q == 'e' || *q == 'E')) {
    ++q;
    if (more(q) && (*q == '+' || *q == '-')) ++q;
    int exponentDigits = 0;
    while (more(q) && isDigit(*q)) ++q, ++exponentDigits;
    if (exponentDigits > 0) end = q;
  }
  char number[9];
  const size_t length = static_cast<size_t>(end - begin);
  std::memcpy(number, begin, length);
  number[length] = '\0';
  const char* digits = number[0] == '+' ? number + 1 : number;
  const auto result = std::from_chars(digits, number + length, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: what strtod gives, infinity or zero.
    const char* exponent = std::strpbrk(number, "eE");
    const bool tiny = exponent != nullptr && exponent[1] == '-';
    const double magnitude = tiny ? 0.0 : HUGE_VAL;
    value = number[0] == '-' ? -magnitude : magnitude;
  }
  return q;
}

const char* skipSpace(const char* p) {
  while (isSpace(*p)) ++p;
  return p;
}

} // namespace

String VX::text() const {
  char* out = std::to_chars(composed, composed + coordinateMax, x).ptr;
  *out++ = 'j';
  out = std::to_chars(out, out + coordinateMax, y).ptr;
  *out = '\0';
  return String(composed);
}

String VR::text() const {
  const double coordinates[] = {x, y};
  return compose(coordinates, 2);
}

String V3::text() const {
  const double coordinates[] = {x, y, z};
  return compose(coordinates, 3);
}

VR::VR(const String& text) {
  const char* p = readNumber(skipSpace(text.text()), x);
  if (p == nullptr || *p != 'j') return;
  readNumber(skipSpace(p + 1), y);
}

VR unitVector(const VR& point) {
  double length = std::sqrt(point.x * point.x + point.y * point.y);
  // Squares of very small or very large coordinates underflow to 0 or overflow to infinity,
  // which would lose a direction that exists; hypot finds the length without squaring.
  if (length == 0 || std::isinf(length)) length = std::hypot(point.x, point.y);
  if (length == 0) return VR(0, 0);
  return VR(point.x / length, point.y / length);
}
