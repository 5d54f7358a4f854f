#pragma once

// String is the program's text type: one owned pointer to a NUL-terminated heap buffer of
// exactly length + 1 bytes, copied deeply on every copy. It offers the few text operations the
// client manager is built on (number forms, trimming, words, substitution, quoting, splitting
// file names). It knows no encoding, keeps no length and never shares a buffer; a String never
// contains a NUL character. The engine and the help library exchange texts as String too, so
// the buffer is always allocated with new[] and freed with delete[].
//
// A String that is about to go (a temporary, or one handed over with std::move) may give its
// buffer to another String instead of having it copied: that is how a request reaches the
// engine's queue with the one heap copy its line needs. The String moved from holds no text
// any more; it may only be destroyed or given a new text by assignment.
class String {
public:
  /// The empty text.
  String();
  /// A copy of the NUL-terminated \p text (never null).
  String(const char* text);
  /// A String is never made from a null pointer; the literal nullptr says so at compile time.
  String(decltype(nullptr)) = delete;
  /// Exactly \p length characters: \p text up to its first NUL, then blanks up to \p length
  /// (a negative \p length counts as 0).
  String(const char* text, int length);
  /// The concatenation of \p first and \p second.
  String(const char* first, const char* second);
  /// The decimal text of \p value ("%i"); complete for every int.
  explicit String(int value);
  /// The fixed-point text of \p value with three decimals ("%.3f"); complete for every double.
  explicit String(double value);
  String(const String& other);
  /// Takes over \p other's buffer; \p other holds no text afterwards (destroy or assign it).
  String(String&& other) noexcept : chars(other.chars) { other.chars = nullptr; }
  ~String();

  /// Replaces the contents with a copy of \p text; assigning the own buffer changes nothing.
  String& operator=(const char* text);
  String& operator=(decltype(nullptr)) = delete;
  String& operator=(const String& other);
  /// Exchanges the buffers: \p other keeps the old text until it goes.
  String& operator=(String&& other) noexcept;
  /// Appends \p text in place.
  String& operator+=(const char* text);

  /// True when both texts have the same bytes (case-sensitive).
  [[nodiscard]] bool operator==(const char* text) const;
  /// True when both texts have the same bytes; spares String == String an ambiguous conversion.
  [[nodiscard]] bool operator==(const String& other) const { return *this == other.chars; }

  /// The characters as a read-only NUL-terminated sequence.
  operator const char*() const { return chars; }
  /// The same as the conversion, for call sites where it reads better.
  [[nodiscard]] const char* text() const { return chars; }

  /// The number of characters before the NUL.
  [[nodiscard]] int length() const;
  /// The integer at the start of the text as atoi reads it; held to the int range.
  [[nodiscard]] int toInt() const;
  /// The text from position \p i on; "0" when \p i lies outside the text.
  [[nodiscard]] const char* at(int i) const;

  /// The text without leading and trailing blanks (only code 32 counts).
  [[nodiscard]] String trimmed() const;
  /// Word \p n (from 0) with the blank as separator; "" when there is none.
  [[nodiscard]] String word(int n) const;
  /// The text with its first \p placeholder replaced by \p text.
  [[nodiscard]] String substitute(const char* text, char placeholder) const;
  /// \p before, the text, \p after.
  [[nodiscard]] String enclosed(char before, char after) const;
  /// After the last "." (\p extension true) or before it (false).
  [[nodiscard]] String splitExtension(bool extension) const;
  /// Up to and including the last ':' or '\' (\p directory true) or after it (false).
  [[nodiscard]] String splitPath(bool directory) const;

private:
  struct Adopt {};
  /// Takes ownership of a buffer allocated with new[].
  String(Adopt, char* buffer) : chars(buffer) {}
  [[nodiscard]] static String adopt(char* buffer) { return String(Adopt{}, buffer); }

  char* chars;
};

// The engine and the help library take and return String by value and by reference, so its
// representation is theirs too: one pointer and nothing else.
static_assert(sizeof(String) == sizeof(char*), "String must stay one pointer wide");

[[nodiscard]] String operator+(const String& left, const char* right);
[[nodiscard]] String operator+(const char* left, const String& right);
[[nodiscard]] String operator+(const String& left, const String& right);

// WordCursor steps through the words of a text that another object keeps alive, cutting at a
// separator character. It copies nothing until current() is asked for. With NUL as the
// separator it walks a sequence of NUL-terminated names ended by an empty name.
class WordCursor {
public:
  /// A cursor before the first word of \p text.
  WordCursor(const char* text, char separator);
  /// Steps to the next word.
  void next();
  /// True when, after next(), there is no further word.
  [[nodiscard]] bool done() const;
  /// The current word.
  [[nodiscard]] String current() const;

  char* start;
  char* end;
  char separator;
};
