// Fuzzes the String word, split and substitute operations and the WordCursor against plain
// std::string references. The first two bytes choose a number and a separator/placeholder
// character; the rest up to the first NUL is the text. The raw bytes, NULs included, also feed
// a NUL-separated WordCursor as the multiple-file buffer of a file dialog would.
#include "core/String.h"

#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

// The words of \p text cut at \p separator: a trailing separator adds no empty last word and
// the empty text has none.
std::vector<std::string> splitReference(const std::string& text, char separator) {
  std::vector<std::string> words;
  if (text.empty()) return words;
  size_t from = 0;
  for (;;) {
    const size_t cut = text.find(separator, from);
    if (cut == std::string::npos) {
      words.push_back(text.substr(from));
      break;
    }
    words.push_back(text.substr(from, cut - from));
    from = cut + 1;
    if (from == text.size()) break;
  }
  return words;
}

std::vector<std::string> walk(const char* text, char separator) {
  std::vector<std::string> words;
  WordCursor cursor(text, separator);
  cursor.next();
  while (!cursor.done()) {
    words.push_back(cursor.current().text());
    cursor.next();
  }
  return words;
}

void checkWords(const String& s, const std::string& text, char separator) {
  const auto blankWords = splitReference(text, ' ');
  for (int n = -1; n <= static_cast<int>(blankWords.size()); ++n) {
    const std::string want = n >= 0 && n < static_cast<int>(blankWords.size()) ? blankWords[n] : "";
    fuzzCheck(s.word(n) == want.c_str(), "word", text);
  }
  if (separator != '\0')
    fuzzCheck(walk(s, separator) == splitReference(text, separator), "cursor", text);
}

void checkSubstitute(const std::string& text, char placeholder) {
  const size_t half = text.size() / 2;
  const std::string base = text.substr(0, half), insert = text.substr(half);
  std::string want = base;
  const size_t at = placeholder == '\0' ? std::string::npos : base.find(placeholder);
  if (at != std::string::npos) want.replace(at, 1, insert);
  fuzzCheck(String(base.c_str()).substitute(insert.c_str(), placeholder) == want.c_str(),
            "substitute", text);
}

void checkSplits(const String& s, const std::string& text) {
  const size_t dot = text.rfind('.');
  fuzzCheck(s.splitExtension(true) ==
                (dot == std::string::npos ? "" : text.substr(dot + 1)).c_str(),
            "splitExtension(true)", text);
  fuzzCheck(s.splitExtension(false) == text.substr(0, dot).c_str(), "splitExtension(false)", text);
  const size_t cut = text.find_last_of(":\\");
  const std::string directory = cut == std::string::npos ? "" : text.substr(0, cut + 1);
  const std::string name = cut == std::string::npos ? text : text.substr(cut + 1);
  fuzzCheck(s.splitPath(true) == directory.c_str(), "splitPath(true)", text);
  fuzzCheck(s.splitPath(false) == name.c_str(), "splitPath(false)", text);
}

void checkShapes(const String& s, const std::string& text, int number) {
  const size_t first = text.find_first_not_of(' ');
  const std::string trimmed =
      first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
  fuzzCheck(s.trimmed() == trimmed.c_str(), "trimmed", text);

  std::string fixed = text.substr(0, number);
  fixed.resize(number, ' ');
  fuzzCheck(String(text.c_str(), number) == fixed.c_str(), "fixed length", text);

  const int length = static_cast<int>(text.size());
  fuzzCheck(s.length() == length, "length", text);
  for (int i : {number - 128, number, length - 1, length}) {
    const std::string tail = i >= 0 && i < length ? text.substr(i) : "0";
    fuzzCheck(std::strcmp(s.at(i), tail.c_str()) == 0, "at", text);
  }
  fuzzCheck(s.enclosed('"', '"') == ("\"" + text + "\"").c_str(), "enclosed", text);

  String grown(s);
  grown += text.c_str();
  fuzzCheck(grown == (text + text).c_str(), "append", text);
  fuzzCheck(s + s == (text + text).c_str(), "concatenation", text);
}

// The bytes as the NUL-separated buffer of names that a file dialog fills: ends with two NULs.
void checkNulSeparated(const std::uint8_t* data, size_t size) {
  std::vector<char> buffer(data, data + size);
  buffer.push_back('\0');
  buffer.push_back('\0');
  std::vector<std::string> want;
  for (const char* p = buffer.data(); *p != '\0'; p += std::strlen(p) + 1) want.emplace_back(p);
  fuzzCheck(walk(buffer.data(), '\0') == want, "NUL-separated cursor", "(bytes)");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int number = data[0];
  const char separator = static_cast<char>(data[1]);
  const char* rest = reinterpret_cast<const char*>(data + 2);
  const std::string text(rest, strnlen(rest, size - 2));
  const String s(text.c_str());
  checkWords(s, text, separator);
  checkSubstitute(text, separator);
  checkSplits(s, text);
  checkShapes(s, text, number);
  checkNulSeparated(data + 2, size - 2);
  return 0;
}
