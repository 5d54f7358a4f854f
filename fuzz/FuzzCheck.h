#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kanvo {

// The oracle checks the fuzz targets share. A failed check names itself on the standard error
// stream and aborts, which libFuzzer reports as a crash and keeps the input that caused it.

/// Aborts with \p what (and \p detail, when given) unless \p condition holds.
inline void fuzzCheck(bool condition, const char* what, const std::string& detail = {}) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
  std::abort();
}

/// The LF-ended lines of \p bytes before its first NUL, LF cut off: what a script reader yields.
inline std::vector<std::string> linesBeforeNul(const std::string& bytes) {
  const std::string text = bytes.substr(0, bytes.find('\0'));
  std::vector<std::string> lines;
  for (size_t from = 0, lf; (lf = text.find('\n', from)) != std::string::npos; from = lf + 1)
    lines.push_back(text.substr(from, lf - from));
  return lines;
}

} // namespace kanvo
