// Fuzzes the point reader and the point text forms against the C library they stand for.
//
// The reader must agree with sscanf("%8lfj%8lf") on every text that holds no hexadecimal
// number and no word for infinity or not-a-number (the reader takes decimal notation only, so
// texts with the letters x, i or n are left out of the comparison; they must still not crash).
// The text forms must agree with snprintf and the pattern the coordinates call for.
#include "core/Points.h"
#include "core/String.h"

#include "fuzz/FuzzCheck.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace kanvo;

namespace {

bool same(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

std::string describe(const char* text, const VR& got, const VR& want) {
  char line[512];
  std::snprintf(line, sizeof line, "'%s' read (%.17g, %.17g), expected (%.17g, %.17g)", text, got.x,
                got.y, want.x, want.y);
  return line;
}

void checkReader(const std::string& text) {
  const VR got{String(text.c_str())};
  if (text.find_first_of("xXiInN") != std::string::npos) return;
  VR library(0, 0);
  std::sscanf(text.c_str(), "%8lfj%8lf", &library.x, &library.y);
  fuzzCheck(same(got.x, library.x) && same(got.y, library.y), "reader against sscanf",
            describe(text.c_str(), got, library));
}

bool wholeReference(double c) {
  return std::isfinite(c) && std::trunc(c) == c && c >= -2147483648.0 && c <= 2147483647.0;
}

void checkForms(const double* c) {
  static char want[4096];
  const bool whole2 = wholeReference(c[0]) && wholeReference(c[1]);
  std::snprintf(want, sizeof want, whole2 ? "%.0fj%.0f" : "%.3fj%.3f", c[0], c[1]);
  fuzzCheck(VR(c[0], c[1]).text() == want, "VR text", want);

  const bool whole3 = whole2 && wholeReference(c[2]);
  V3 point;
  point.x = c[0], point.y = c[1], point.z = c[2];
  std::snprintf(want, sizeof want, whole3 ? "%.0fj%.0fk%.0f" : "%.3fj%.3fk%.3f", c[0], c[1], c[2]);
  fuzzCheck(point.text() == want, "V3 text", want);
}

void checkIntegerForm(const std::uint8_t* data) {
  VX point;
  std::memcpy(&point.x, data, 4);
  std::memcpy(&point.y, data + 4, 4);
  char want[32];
  std::snprintf(want, sizeof want, "%ij%i", point.x, point.y);
  fuzzCheck(point.text() == want, "VX text", want);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  // The reader sees the bytes up to the first NUL, as a String would hold them.
  const std::string text(reinterpret_cast<const char*>(data),
                         strnlen(reinterpret_cast<const char*>(data), size));
  checkReader(text);
  if (size >= 8) checkIntegerForm(data);
  if (size >= 3 * sizeof(double)) {
    double c[3];
    std::memcpy(c, data, sizeof c);
    checkForms(c);
  }
  return 0;
}
