/*
 * Splits script texts into words and compares the kind and text of each with a table. A helper
 * cuts each word out of the text by its offset and length, so a wrong place fails as well as a
 * wrong kind. Words left plain are missing from the expected lists, and comparing whole lists
 * shows any that slip in.
 */
#include "platform/engine/model/ScriptWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kanvo;
using Kind = ScriptWord::Kind;

namespace {

struct Seen {
  Kind kind;
  std::string text;
  bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print kind numbers and texts instead of raw bytes; it shares the
// namespace of Seen so that the test library finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << static_cast<int>(seen.kind) << ":" << seen.text;
}

std::vector<Seen> wordsOf(const std::string& text) {
  std::vector<Seen> seen;
  for (const ScriptWord& word : ScriptWords::of(text))
    seen.push_back({word.kind, text.substr(word.at, word.length)});
  return seen;
}

} // namespace

TEST(ScriptWords, TellsEachKindOfWord) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<Seen> words;
  };
  // Position decides as well as spelling: b after copy is a name, and so are the words after
  // +link. A slash parts points with or without blanks around it, and a semicolon inside quotes or
  // a comment ends nothing, so "Drag; it" stays one word.
  const Case cases[] = {
      {.name = "name, operation, number",
       .text = "board scale 20;",
       .words = {{Kind::Name, "board"}, {Kind::OperationWord, "scale"}, {Kind::Number, "20"}}},
      {.name = "points, a comma, a colour word left plain",
       .text = "pivot pos 3j2, colour red",
       .words = {{Kind::Name, "pivot"},
                 {Kind::OperationWord, "pos"},
                 {Kind::Point, "3j2"},
                 {Kind::OperationWord, "colour"}}},
      {.name = "a quoted text",
       .text = "caption text \"Drag; it\"",
       .words = {{Kind::Name, "caption"},
                 {Kind::OperationWord, "text"},
                 {Kind::Quoted, "\"Drag; it\""}}},
      {.name = "a statement word and the name after it",
       .text = "a copy b; c print",
       .words = {{Kind::Name, "a"},
                 {Kind::StatementWord, "copy"},
                 {Kind::Name, "b"},
                 {Kind::Name, "c"},
                 {Kind::StatementWord, "print"}}},
      {.name = "link names, an adding operation",
       .text = "root +link board hand",
       .words = {{Kind::Name, "root"},
                 {Kind::OperationWord, "+link"},
                 {Kind::Name, "board"},
                 {Kind::Name, "hand"}}},
      {.name = "figure points with their run breaks",
       .text = "t figure 0j-2k1/0j-2k-1 / 5",
       .words = {{Kind::Name, "t"},
                 {Kind::OperationWord, "figure"},
                 {Kind::Point, "0j-2k1"},
                 {Kind::Point, "0j-2k-1"},
                 {Kind::Number, "5"}}},
      {.name = "a comment after a statement",
       .text = "a vis on; # seen; or not",
       .words = {{Kind::Name, "a"},
                 {Kind::OperationWord, "vis"},
                 {Kind::Comment, "# seen; or not"}}},
      {.name = "an unknown operation and a wrong number are left plain",
       .text = "a colr 1x",
       .words = {{Kind::Name, "a"}}},
      {.name = "an open quote runs to the end",
       .text = "a text \"open",
       .words = {{Kind::Name, "a"}, {Kind::OperationWord, "text"}, {Kind::Quoted, "\"open"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wordsOf(c.text), c.words);
  }
}
