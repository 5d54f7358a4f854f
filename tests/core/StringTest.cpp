/*
 * Fixes the behaviour of String and of WordCursor, which walks the words of a text. Most tests run
 * rows of input and expected text, and number formatting is also compared with snprintf over
 * values from seeded generators, so a failure can be repeated. Tests of copying and moving compare
 * buffer addresses as well as contents, because ownership cannot be seen from equal text. A cursor
 * must be advanced once before its first word can be read, an order the walk helper keeps for the
 * tests that use it.
 */
#include "core/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// What the type promises at compile time: deep copies, no text from a null pointer, numbers
// only on request.
static_assert(std::is_copy_constructible_v<String> && std::is_copy_assignable_v<String>);
// nullptr converts to const char*, so a type made from texts would accept it unless that is ruled
// out on purpose.
static_assert(!std::is_constructible_v<String, decltype(nullptr)>,
              "a String is never made from a null pointer");
static_assert(!std::is_assignable_v<String&, decltype(nullptr)>,
              "a String is never assigned a null pointer");
// Only implicit conversion is barred; the tests below still write String(value) for an int or a
// double.
static_assert(!std::is_convertible_v<int, String> && !std::is_convertible_v<double, String>,
              "a number becomes a text only when asked to");

namespace {

// Every derived text must leave the text it came from alone; the rows check that too.
struct DerivedCase {
  const char* text;
  const char* expected;
};

// The length is the exact size of the result: "ab" with 5 gains three blanks, "abc" with 2 is cut.
// Zero and negative lengths both give an empty text.
TEST(StringTest, LengthConstructorPadsWithBlanksAndStopsAtTheFirstNul) {
  // The NUL at index 1 ends the text, so length 4 yields a and three blanks, and b and c are not
  // taken.
  static const char embedded[] = {'a', '\0', 'b', 'c'};
  struct Case {
    const char* text;
    int length;
    const char* expected;
  };
  const Case cases[] = {
      {"ab", 5, "ab   "}, {"abc", 0, ""},        {"abc", 2, "ab"},
      {"", 3, "   "},     {embedded, 4, "a   "}, {"abc", -4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const String s(c.text, c.length);
    EXPECT_STREQ(s.text(), c.expected) << "length " << c.length;
    EXPECT_EQ(s.length(), static_cast<int>(std::strlen(c.expected)));
  }
}

TEST(StringTest, IntegerTextIsCompleteForEveryInt) {
  const struct {
    int value;
    const char* expected;
  } cases[] = {{0, "0"}, {-42, "-42"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_STREQ(String(c.value).text(), c.expected);
  }

  std::mt19937 random(11);
  for (int i = 0; i < 2000; ++i) {
    // The generator yields 32-bit unsigned values; the cast turns the upper half into negative
    // numbers.
    const int value = static_cast<int>(random());
    // The longest int text, -2147483648, takes 11 characters and a NUL.
    char expected[16];
    std::snprintf(expected, sizeof expected, "%i", value);
    ASSERT_STREQ(String(value).text(), expected);
  }
}

TEST(StringTest, RealTextHasThreeDecimalsLikeFormattedPrinting) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {{2.5, "2.500"}, {-0.1, "-0.100"}, {0, "0.000"}, {1e10, "10000000000.000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_STREQ(String(c.value).text(), c.expected);
  }

  // Extremes, halfway cases and values that are not numbers, checked against "%.3f" itself.
  std::vector<double> values = {std::numeric_limits<double>::max(),
                                -std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min(),
                                1e308,
                                -1e308,
                                0.0625,
                                0.0005,
                                0.0015,
                                -0.0,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 random(5);
  for (int i = 0; i < 2000; ++i) {
    // These are whole multiples of 1/8192 between about -122 and 122. Some fall exactly halfway
    // between two three-decimal texts, as 512/8192 = 0.0625 does, and so test the rounding of
    // ties.
    values.push_back(std::ldexp(static_cast<double>(random() % 2000001) - 1e6, -13));
    // The exponents run from -1000 to 999. The largest product is below 2 to the power 1019, so
    // the values stay finite while spanning almost the whole range of double.
    values.push_back(
        std::ldexp(static_cast<double>(random() % 1000000), int(random() % 2000) - 1000));
  }
  std::vector<char> expected(400);
  for (double value : values) {
    std::snprintf(expected.data(), expected.size(), "%.3f", value);
    ASSERT_STREQ(String(value).text(), expected.data()) << value;
  }
  EXPECT_EQ(String(-std::numeric_limits<double>::max()).length(), 314);
}

TEST(StringTest, ConcatenationAndAppending) {
  const String ab("ab");
  EXPECT_STREQ((ab + "cd").text(), "abcd");
  EXPECT_STREQ(("cd" + ab).text(), "cdab");
  EXPECT_STREQ((ab + ab).text(), "abab");
  EXPECT_STREQ(String("x", "").text(), "x");

  String s("a");
  String& result = (s += "bc");
  // Appending must return the very object on its left, not a copy, so the addresses are compared.
  EXPECT_EQ(&result, &s);
  EXPECT_STREQ(s.text(), "abc");
  // Growing the buffer must not lose the text still to be added, since both are the same memory.
  s += s; // its own text as the addition
  EXPECT_STREQ(s.text(), "abcabc");
  s += "";
  EXPECT_STREQ(s.text(), "abcabc");
}

TEST(StringTest, AssignmentCopiesAndToleratesItsOwnText) {
  String s("first");
  const String other("second");
  s = other;
  EXPECT_STREQ(s.text(), "second");
  // EXPECT_NE on two char pointers compares addresses, while EXPECT_STREQ compares the characters.
  EXPECT_NE(s.text(), other.text()) << "a copy must own its buffer";

  // The source lies in the buffer that the assignment replaces, so the old buffer must not be
  // released before the text is taken from it. The later assignment from at(3) is the harder form:
  // "second" must become "ond" from a source that starts in the middle.
  s = s.text();
  EXPECT_STREQ(s.text(), "second");
  const String& same = s;
  s = same;
  EXPECT_STREQ(s.text(), "second");
  s = s.at(3); // a text inside its own buffer
  EXPECT_STREQ(s.text(), "ond");

  const String copy(s);
  EXPECT_STREQ(copy.text(), "ond");
  EXPECT_NE(copy.text(), s.text());
}

// A String about to go hands its buffer over: the receiver holds that very buffer, and the
// one moved from can still be given a new text and destroyed.
TEST(StringTest, MovingHandsTheBufferOverInsteadOfCopyingIt) {
  String source("request;");
  // The address is noted before the move; equal text alone could not tell a handover from a copy.
  const char* const buffer = source.text();
  String taken(std::move(source));
  EXPECT_EQ(taken.text(), buffer);
  EXPECT_STREQ(taken.text(), "request;");
  source = "again";
  EXPECT_STREQ(source.text(), "again");

  String target("old");
  const char* const oldBuffer = target.text();
  // Move assignment exchanges the buffers: target receives "request;" and taken is left with
  // "old".
  target = std::move(taken);
  EXPECT_EQ(target.text(), buffer);
  EXPECT_STREQ(target.text(), "request;");
  // The old text goes with the String it was exchanged into.
  EXPECT_EQ(taken.text(), oldBuffer);
  EXPECT_STREQ(taken.text(), "old");

  // A growing vector moves its Strings: every text stays where its String goes.
  std::vector<String> lines;
  // emplace_back constructs each String in place from the int, which works although int does not
  // convert implicitly.
  for (int i = 0; i < 100; ++i) lines.emplace_back(i);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(lines[static_cast<size_t>(i)].toInt(), i);
}

TEST(StringTest, EqualityIsExactAndCaseSensitive) {
  const struct {
    const char* left;
    const char* right;
    bool equal;
  } cases[] = {{"pivot", "pivot", true},
               {"Pivot", "pivot", false},
               {"pivot", "pivot ", false},
               {"", "", true},
               {"a", "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    const String left(c.left);
    // The three comparisons cover a String against a plain text, against another String, and a
    // plain text on the left.
    EXPECT_EQ(left == c.right, c.equal) << c.left << " == " << c.right;
    EXPECT_EQ(left == String(c.right), c.equal) << c.left << " == " << c.right;
    EXPECT_EQ(c.right == left, c.equal) << c.right << " == " << c.left;
  }
  const String s("self");
  EXPECT_TRUE(s == s.text());
}

// Leading white space and one sign are accepted, and reading stops at the first character that is
// not a digit. A blank after the sign leaves no number, hence 0. Values beyond int stop at the
// nearest limit: 99999999999 gives INT_MAX.
TEST(StringTest, ToIntReadsTheLeadingInteger) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"12abc", 12},
      {" -3", -3},
      {"x", 0},
      {"", 0},
      {"+7", 7},
      {"\t\n 5", 5},
      {"- 5", 0},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"3j4", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(String(c.text).toInt(), c.expected) << c.text;
}

// Valid positions run from 0 to length - 1. The position of the closing NUL already counts as
// outside, so "abc" at 3 gives "0" and not an empty text, and so does position 0 of an empty
// String.
TEST(StringTest, AtGivesTheTailOrTheDigitZero) {
  const struct {
    const char* text;
    int i;
    const char* expected;
  } cases[] = {{"abc", 0, "abc"}, {"abc", 1, "bc"}, {"abc", 2, "c"},      {"abc", 3, "0"},
               {"abc", -1, "0"},  {"", 0, "0"},     {"abc", INT_MAX, "0"}};
  for (const auto& c : cases) EXPECT_STREQ(String(c.text).at(c.i), c.expected) << c.i;

  const String s("abc");
  // No copy is made, so the returned pointer depends on the String's buffer staying in place.
  EXPECT_EQ(s.at(1), s.text() + 1) << "the tail lies inside the buffer";
}

// A tab is not a blank: it stays, and it also ends the trimming, so " \ta\t " becomes "\ta\t".
TEST(StringTest, TrimmedRemovesOnlyBlanks) {
  const DerivedCase cases[] = {
      {"  a b  ", "a b"}, {"   ", ""}, {"", ""}, {"a", "a"}, {" \ta\t ", "\ta\t"}, {"a  ", "a"},
  };
  for (const DerivedCase& c : cases) {
    SCOPED_TRACE(c.text);
    const String s(c.text);
    EXPECT_STREQ(s.trimmed().text(), c.expected) << '[' << c.text << ']';
    EXPECT_STREQ(s.text(), c.text);
  }
}

// Each blank separates, so two in a row enclose an empty word: "a  b" holds a, an empty word and
// b. A number out of range gives an empty text too, so the result alone does not tell a missing
// word from an empty one.
TEST(StringTest, WordCountsFromZeroWithSingleBlanksAsSeparators) {
  const struct {
    const char* text;
    int n;
    const char* expected;
  } cases[] = {
      {"pivot 3j4", 0, "pivot"},
      {"pivot 3j4", 1, "3j4"},
      {"pivot 3j4", 2, ""},
      {"pivot 3j4", -1, ""},
      {"a  b", 0, "a"},
      {"a  b", 1, ""},
      {"a  b", 2, "b"},
      {" a", 0, ""},
      {" a", 1, "a"},
      {"a ", 0, "a"},
      {"a ", 1, ""},
      {"", 0, ""},
      {"a\tb c", 0, "a\tb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const String s(c.text);
    EXPECT_STREQ(s.word(c.n).text(), c.expected) << '[' << c.text << "] word " << c.n;
  }
}

// The replacement comes first in the call, the placeholder second. "100%%" becomes "100x%", with
// the second mark left for a further call. A NUL placeholder must not match the end of the text,
// so "abc" stays as it is.
TEST(StringTest, SubstituteReplacesTheFirstPlaceholderOnly) {
  const struct {
    const char* text;
    const char* replacement;
    char placeholder;
    const char* expected;
  } cases[] = {
      {"100%%", "x", '%', "100x%"},
      {"File '%' is not a Kanvo input file", "C:\\a.kvs", '%',
       "File 'C:\\a.kvs' is not a Kanvo input file"},
      {"no mark", "x", '%', "no mark"},
      {"%", "whole", '%', "whole"},
      {"a%b", "", '%', "ab"},
      {"a#b%", "-", '%', "a#b-"},
      {"abc", "x", '\0', "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const String s(c.text);
    EXPECT_STREQ(s.substitute(c.replacement, c.placeholder).text(), c.expected) << c.text;
    EXPECT_STREQ(s.text(), c.text);
  }
}

TEST(StringTest, EnclosedPutsOneCharacterOnEachSide) {
  EXPECT_STREQ(String("name").enclosed('"', '"').text(), "\"name\"");
  EXPECT_STREQ(String("").enclosed('(', ')').text(), "()");
  EXPECT_STREQ(String("a b").enclosed('<', '>').text(), "<a b>");
}

// true asks for the part after the last dot, false for the part before it. The dot is in neither,
// so "name." and "name" split alike. Folders are not considered: in "old.ver\\name" the dot of the
// folder is the one that cuts.
TEST(StringTest, SplitExtensionCutsAtTheLastDot) {
  const struct {
    const char* text;
    const char* extension;
    const char* rest;
  } cases[] = {
      {"old.ver\\name", "ver\\name", "old"},
      {"a.b.kvs", "kvs", "a.b"},
      {"name", "", "name"},
      {"name.", "", "name"},
      {".kvs", "kvs", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const String s(c.text);
    EXPECT_STREQ(s.splitExtension(true).text(), c.extension) << c.text;
    EXPECT_STREQ(s.splitExtension(false).text(), c.rest) << c.text;
    EXPECT_STREQ(s.text(), c.text);
  }
}

// The separator stays with the directory, so directory and name together give the text again.
// Whichever of colon and backslash comes last decides, as in "a\\b:c". A forward slash does not
// cut: "dir/b.kvs" is all name.
TEST(StringTest, SplitPathCutsAfterTheLastColonOrBackslash) {
  const struct {
    const char* text;
    const char* directory;
    const char* name;
  } cases[] = {
      {"C:\\a\\b.kvs", "C:\\a\\", "b.kvs"},
      {"C:b", "C:", "b"},
      {"b.kvs", "", "b.kvs"},
      {"dir/b.kvs", "", "dir/b.kvs"},
      {"C:\\a\\", "C:\\a\\", ""},
      {"a\\b:c", "a\\b:", "c"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const String s(c.text);
    EXPECT_STREQ(s.splitPath(true).text(), c.directory) << c.text;
    EXPECT_STREQ(s.splitPath(false).text(), c.name) << c.text;
    EXPECT_STREQ(s.text(), c.text);
  }
}

// Calls next() once before the first test of done(), because a new cursor stands before the first
// word. Each word is copied into a std::string before the cursor moves on.
std::vector<std::string> walk(const char* text, char separator) {
  std::vector<std::string> words;
  WordCursor cursor(text, separator);
  for (cursor.next(); !cursor.done(); cursor.next()) words.emplace_back(cursor.current().text());
  return words;
}

// A separator at the front or a doubled one yields an empty word, but one at the very end does
// not: "a " is a single word. An empty text has no words at all.
TEST(WordCursorTest, WalksWordsBetweenSeparators) {
  const struct {
    const char* text;
    char separator;
    std::vector<std::string> expected;
  } cases[] = {
      {"pivot 3j4", ' ', {"pivot", "3j4"}},
      {"a  b", ' ', {"a", "", "b"}},
      {" a", ' ', {"", "a"}},
      {"a ", ' ', {"a"}},
      {"", ' ', {}},
      {"x,,y", ',', {"x", "", "y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(walk(c.text, c.separator), c.expected) << c.text;
}

TEST(WordCursorTest, NulSeparatorWalksANulSeparatedSequence) {
  // The written \0 ends f2, and the NUL that the literal adds by itself forms the empty name that
  // closes the sequence. Without the written one the closing name would be missing.
  static const char names[] = "d\0f1\0f2\0";
  EXPECT_EQ(walk(names, '\0'), (std::vector<std::string>{"d", "f1", "f2"}));
  static const char single[] = "only\0";
  EXPECT_EQ(walk(single, '\0'), (std::vector<std::string>{"only"}));
}

TEST(WordCursorTest, StaysDoneAtTheEndOfTheSequence) {
  // Bytes after the closing empty name must never be reached.
  static const char names[] = "a\0\0beyond";
  WordCursor cursor(names, '\0');
  cursor.next();
  ASSERT_FALSE(cursor.done());
  EXPECT_STREQ(cursor.current().text(), "a");
  cursor.next();
  ASSERT_TRUE(cursor.done());
  cursor.next();
  EXPECT_TRUE(cursor.done());
  // names + 2 is the closing empty name, after the a and its NUL. A further next() must leave
  // start there, since one step more would reach "beyond".
  EXPECT_EQ(cursor.start, names + 2);
}

TEST(WordCursorTest, StartsBeforeTheFirstWord) {
  const char text[] = "a b";
  WordCursor cursor(text, ' ');
  // Before the first next(), start is null and end marks where the walk will begin. done() is
  // already false then, so it does not promise a word; current() gives an empty text.
  EXPECT_EQ(cursor.start, nullptr);
  EXPECT_EQ(cursor.end, text);
  EXPECT_FALSE(cursor.done());
  EXPECT_STREQ(cursor.current().text(), "");
}

} // namespace
