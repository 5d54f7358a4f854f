/*
 * Checks how request text is cut into statements and comments, and how one statement is then
 * parsed. The tokenizer takes a whole request and passes on even a badly quoted piece, while the
 * parser takes a single statement, fills a Statement and returns a Failure that converts to true
 * when the text is rejected. The tests walk tables of cases and trace the input, so that a failure
 * names its row.
 */
#include "platform/engine/model/StatementParser.h"
#include "platform/engine/model/Tokenizer.h"

#include <gtest/gtest.h>

using namespace kanvo;

TEST(Tokenizer, SplitsStatementsAtSemicolonsOutsideQuotes) {
  struct Case {
    const char* request;
    std::vector<std::string> statements;
  };
  // Blank pieces yield no statement, and a line break does not end one. An unclosed quote hides
  // the semicolons after it, so the rest of the request, last semicolon included, becomes a single
  // statement.
  const Case cases[] = {
      {"a vis on;", {"a vis on"}},
      {" a vis on ;\r\n; b pos 1j2;", {"a vis on", "b pos 1j2"}},
      {"a text \"x;y\"; b vis off", {"a text \"x;y\"", "b vis off"}},
      {";;\t;", {}},
      {"a text \"open; b vis off;", {"a text \"open; b vis off;"}},
      {"a\r\nb;", {"a\r\nb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    EXPECT_EQ(Tokenizer::statements(c.request), c.statements);
  }
}

TEST(Tokenizer, ACommentRunsFromAStatementsStartToTheEndOfItsLine) {
  struct Case {
    const char* request;
    std::vector<std::string> statements;
    std::vector<std::string> comments;
  };
  // A '#' opens a comment only where a statement could begin, so it stays plain text in "a#b" and
  // after "on". The comment runs over semicolons up to the '\n', which is why the '\r' of a "\r\n"
  // ending remains in its text.
  const Case cases[] = {
      {.request = "# a vis on; b vis on", .statements = {}, .comments = {"# a vis on; b vis on"}},
      {.request = "  #note\nb vis on;", .statements = {"b vis on"}, .comments = {"#note"}},
      {.request = "a vis on; # the rest;\r\nc pos 1;",
       .statements = {"a vis on", "c pos 1"},
       .comments = {"# the rest;\r"}},
      {.request = "a#b vis on;", .statements = {"a#b vis on"}, .comments = {}},
      {.request = "t text \"#no; #x\";", .statements = {"t text \"#no; #x\""}, .comments = {}},
      {.request = "a vis on #x;", .statements = {"a vis on #x"}, .comments = {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    EXPECT_EQ(Tokenizer::statements(c.request), c.statements);
    std::vector<std::string> comments;
    for (const Tokenizer::Piece& piece : Tokenizer::comments(c.request)) {
      comments.push_back(piece.text);
      // The offset counts bytes from the start of the request: "#note" after two blanks has at 2
      // and size 5.
      EXPECT_EQ(std::string_view(c.request).substr(piece.at, piece.text.size()), piece.text);
    }
    EXPECT_EQ(comments, c.comments);
  }
}

TEST(StatementParser, ParsesItemListsAndStatementWords) {
  struct Case {
    const char* text;
    Statement::Kind kind;
    std::string written; // what the statement writes back
    bool query;
  };
  // Writing back evens out the blanks between words and after commas but leaves quoted text alone.
  // The bare operation in "oscar orient" is a query, whereas the '+' in "a +link" keeps it from
  // being one.
  const Case cases[] = {
      {"oscar orient", Statement::Kind::Items, "oscar orient", true},
      {"a vis on,det  off", Statement::Kind::Items, "a vis on, det off", false},
      {"tess +figure 0j-2k1/0j-2k-1", Statement::Kind::Items, "tess +figure 0j-2k1/0j-2k-1", false},
      {"t text \"two  words\"", Statement::Kind::Items, "t text \"two  words\"", false},
      {"a print", Statement::Kind::Print, "a print", false},
      {"a erase", Statement::Kind::Erase, "a erase", false},
      {"a clear", Statement::Kind::Clear, "a clear", false},
      {"a copy b", Statement::Kind::Copy, "a copy b", false},
      {"a unlink b", Statement::Kind::Unlink, "a unlink b", false},
      {"a +link", Statement::Kind::Items, "a +link", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Statement s;
    const Failure failed = StatementParser::parse(c.text, s);
    // The checks below read s, so a rejected text ends the test here.
    ASSERT_FALSE(failed) << failed.what();
    EXPECT_EQ(s.kind, c.kind);
    EXPECT_EQ(s.text(), c.written);
    EXPECT_EQ(s.isQuery(), c.query);
  }
}

TEST(StatementParser, RejectsMalformedStatements) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"a", "no operation"},
      {"\"a\" vis on", "a statement begins with a sub-picture name"},
      {", vis on", "a statement begins with a sub-picture name"},
      {"a vis on,", "empty operation"},
      {"a , vis on", "empty operation"},
      {"a vis on,, det on", "empty operation"},
      {"a \"vis\" on", "an operation must be a word"},
      {"a + vis", "'+' without an operation"},
      {"a text \"open", "unbalanced quote"},
      {"a text \"line\nbreak\"", "line break inside a quoted text"},
      {"a vis\x01 on", "unexpected control character"},
      {"a copy \"b\"", "'copy' needs a sub-picture name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Statement s;
    const Failure failed = StatementParser::parse(c.text, s);
    EXPECT_TRUE(failed);
    EXPECT_EQ(failed.what(), c.error);
  }
}
