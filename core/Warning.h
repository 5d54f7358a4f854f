#pragma once

#include <iostream>
#include <sstream>
#include <string_view>

namespace kanvo {

// Warning is one line the program tells whoever started it about something it could not do
// and runs on without (a module not loaded, a log not written, an argument passed over). It
// owns the program's prefix, "runkanvo: ", which no caller writes itself, and the line's end:
// the line is put together first and written whole, with its line break and a flush, when the
// warning ends (at the end of the statement that makes it), so that two warnings never
// interleave within a line. It decides nothing: what is worth a warning is the caller's call,
// and a message a person must see in a window is no warning.
class Warning {
public:
  /// The program's name, as its messages and its usage name it.
  static constexpr std::string_view program = "runkanvo";
  /// What begins every warning line: the program's name and ": ".
  static constexpr std::string_view prefix = "runkanvo: ";

  /// A warning line to be written to \p to (the standard error stream unless a test or a
  /// caller that collects its warnings hands in another).
  explicit Warning(std::ostream& to = std::cerr) : to(to) {}
  Warning(const Warning&) = delete;
  Warning& operator=(const Warning&) = delete;
  /// Writes the line: the prefix, what was put in, a line break.
  ~Warning();

  /// Adds \p value to the line, as a stream would write it.
  template <class T> Warning& operator<<(const T& value) {
    text << value;
    return *this;
  }

private:
  std::ostream& to;
  std::ostringstream text;
};

} // namespace kanvo
