#pragma once

#include <string>

namespace kanvo {

// CString is the framework's string: a value type that the dialog fields, the file dialog's
// names and the applications' remembered paths are kept in. It owns its characters and
// converts to a C string wherever the program hands it on. It is not the program's own text
// type (String); the two meet only through C strings.
class CString {
public:
  CString() = default;
  CString(const char* text) : chars(text != nullptr ? text : "") {}
  CString(const std::string& text) : chars(text) {}

  CString& operator=(const char* text) {
    chars = text != nullptr ? text : "";
    return *this;
  }
  CString& operator+=(const char* text) {
    chars += text;
    return *this;
  }
  CString& operator+=(const CString& text) {
    chars += text.chars;
    return *this;
  }

  /// The characters, NUL-terminated.
  operator const char*() const { return chars.c_str(); }
  /// The number of characters.
  [[nodiscard]] int GetLength() const { return static_cast<int>(chars.size()); }
  /// True when the string holds no characters.
  [[nodiscard]] bool IsEmpty() const { return chars.empty(); }
  /// Makes the string empty.
  void Empty() { chars.clear(); }
  /// The characters as a standard string.
  [[nodiscard]] const std::string& str() const { return chars; }

  friend bool operator==(const CString& a, const CString& b) { return a.chars == b.chars; }
  friend bool operator==(const CString& a, const char* b) { return a.chars == (b ? b : ""); }
  friend CString operator+(const CString& a, const CString& b) {
    return CString(a.chars + b.chars);
  }
  friend CString operator+(const CString& a, const char* b) { return CString(a.chars + b); }
  friend CString operator+(const char* a, const CString& b) { return CString(a + b.chars); }

private:
  std::string chars;
};

} // namespace kanvo
