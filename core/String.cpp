#include "core/String.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

char* copyOf(const char* text, size_t length) {
  char* buffer = new char[length + 1];
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return buffer;
}

char* copyOf(const char* text) { return copyOf(text, std::strlen(text)); }

} // namespace

String::String() : chars(copyOf("")) {}

String::String(const char* text) : chars(copyOf(text)) {}

String::String(const char* text, int length) {
  // A negative length would write before the buffer; it is taken as no length at all.
  if (length < 0) length = 0;
  chars = new char[static_cast<size_t>(length) + 1];
  // strnlen reads no further than the text's NUL.
  const size_t n = length;
  const size_t copied = strnlen(text, n);
  std::memcpy(chars, text, copied);
  std::memset(chars + copied, ' ', n - copied);
  chars[n] = '\0';
}

String::String(const char* first, const char* second) {
  const size_t a = std::strlen(first);
  const size_t b = std::strlen(second);
  chars = new char[a + b + 1];
  std::memcpy(chars, first, a);
  std::memcpy(chars + a, second, b + 1);
}

// std::to_chars writes what "%i" and "%.3f" write in the C locale, whatever locale the
// process runs in, and its buffer needs are known: an int takes at most 11 characters, and a
// double in fixed notation at most 309 integer digits, a sign, the point and three decimals.
String::String(int value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  chars = copyOf(buffer, static_cast<size_t>(result.ptr - buffer));
}

String::String(double value) {
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  chars = copyOf(buffer, static_cast<size_t>(result.ptr - buffer));
}

String::String(const String& other) : chars(copyOf(other.chars)) {}

String::~String() { delete[] chars; }

String& String::operator=(const char* text) {
  if (text == chars) return *this;
  char* fresh = copyOf(text);
  delete[] chars;
  chars = fresh;
  return *this;
}

String& String::operator=(const String& other) { return *this = other.chars; }

String& String::operator=(String&& other) noexcept {
  char* const mine = chars;
  chars = other.chars;
  other.chars = mine;
  return *this;
}

String& String::operator+=(const char* text) {
  const size_t a = std::strlen(chars);
  const size_t b = std::strlen(text);
  char* joined = new char[a + b + 1];
  std::memcpy(joined, chars, a);
  std::memcpy(joined + a, text, b + 1);
  delete[] chars;
  chars = joined;
  return *this;
}

bool String::operator==(const char* text) const { return std::strcmp(chars, text) == 0; }

int String::length() const { return static_cast<int>(std::strlen(chars)); }

// atoi reads digits past the int range with undefined effect; strtol reads the same form and
// reports the overflow, so the value can be held at the nearest int.
int String::toInt() const {
  const long value = std::strtol(chars, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

const char* String::at(int i) const {
  if (i < 0 || i >= length()) return "0";
  return chars + i;
}

String String::trimmed() const {
  const char* first = chars;
  while (*first == ' ') ++first;
  const char* last = first + std::strlen(first);
  while (last > first && last[-1] == ' ') --last;
  return adopt(copyOf(first, static_cast<size_t>(last - first)));
}

String String::word(int n) const {
  WordCursor cursor(chars, ' ');
  cursor.next();
  for (int i = 0; !cursor.done(); ++i) {
    if (i == n) return cursor.current();
    cursor.next();
  }
  return String();
}

String String::substitute(const char* text, char placeholder) const {
  const char* found = std::strchr(chars, placeholder);
  if (found == nullptr || placeholder == '\0') return *this;
  const size_t head = static_cast<size_t>(found - chars);
  const size_t middle = std::strlen(text);
  const size_t tail = std::strlen(found + 1);
  char* buffer = new char[head + middle + tail + 1];
  std::memcpy(buffer, chars, head);
  std::memcpy(buffer + head, text, middle);
  std::memcpy(buffer + head + middle, found + 1, tail + 1);
  return adopt(buffer);
}

String String::enclosed(char before, char after) const {
  const size_t n = std::strlen(chars);
  char* buffer = new char[n + 3];
  buffer[0] = before;
  std::memcpy(buffer + 1, chars, n);
  buffer[n + 1] = after;
  buffer[n + 2] = '\0';
  return adopt(buffer);
}

String String::splitExtension(bool extension) const {
  const char* dot = std::strrchr(chars, '.');
  if (dot == nullptr) return extension ? String() : *this;
  if (extension) return String(dot + 1);
  return adopt(copyOf(chars, static_cast<size_t>(dot - chars)));
}

String String::splitPath(bool directory) const {
  const char* cut = nullptr;
  for (const char* p = chars; *p != '\0'; ++p)
    if (*p == ':' || *p == '\\') cut = p;
  if (cut == nullptr) return directory ? String() : *this;
  if (directory) return adopt(copyOf(chars, static_cast<size_t>(cut + 1 - chars)));
  return String(cut + 1);
}

String operator+(const String& left, const char* right) { return String(left.text(), right); }
String operator+(const char* left, const String& right) { return String(left, right.text()); }
String operator+(const String& left, const String& right) {
  return String(left.text(), right.text());
}

WordCursor::WordCursor(const char* text, char separator)
    : start(nullptr), end(const_cast<char*>(text)), separator(separator) {}

void WordCursor::next() {
  // Once done, stay done: with NUL as the separator another step would leave the text.
  if (done()) return;
  if (start != nullptr && *end == separator) ++end;
  start = end;
  if (*start == '\0') return;
  while (*end != separator && *end != '\0') ++end;
}

bool WordCursor::done() const { return start != nullptr && *start == '\0'; }

String WordCursor::current() const {
  if (start == nullptr) return String();
  return String(start, static_cast<int>(end - start));
}
