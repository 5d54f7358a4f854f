/*
 * Checks how a console transcript turns sent requests and session log lines into rows. A test
 * first calls sent(), then feeds the log lines in announcements that each close with linesEnd(),
 * and ends with sendingEnd() where the sending itself has to be closed. The transcript matches the
 * lines of a pass to the requests sent from here, puts carets under the wrong words and holds
 * messages back until the request's own rows are out. Passes that belong to nobody here leave no
 * rows.
 */
#include "platform/engine/model/Transcript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kanvo;
using Kind = SessionLine::Kind;

namespace {

// The rows shown, as a person reads them.
std::vector<std::string> shown(const Transcript& transcript) {
  std::vector<std::string> rows;
  // Counts only the rows in view, so those from before a clearView() are left out, though text()
  // still has them.
  for (size_t i = 0; i < transcript.shownCount(); ++i)
    rows.push_back(Transcript::shownText(transcript.shownRow(i)));
  return rows;
}

// The session log's lines of one announcement, then its end.
void announce(Transcript& transcript, const std::vector<SessionLine>& lines) {
  // One call stands for one announcement. Tests that need a message and a pass to arrive
  // separately call it twice.
  for (const SessionLine& line : lines) transcript.sessionLine(line.kind, line.text);
  transcript.linesEnd();
}

} // namespace

TEST(Transcript, ShowsARequestThenItsResultsThenItsErrorUnderTheWrongWordThenItsMessages) {
  Transcript transcript;
  transcript.sent({"a vis on; a colr red"});
  // The link hint is logged before the pass is written, as the engine does after a Respond.
  announce(transcript, {{Kind::Log, "a draws nothing linked to root: root +link a"}});
  // The caret row counts columns in the request: "a vis on; a " is 12 characters, so "colr" is
  // marked from column 12. Shown, it moves right by two to stand under the text behind "> ". The
  // Response line leaves no row, and the closing semicolon that the log adds is not shown.
  announce(transcript, {{Kind::Pass, "10:00:00.000"},
                        {Kind::Request, "a vis on; a colr red;"},
                        {Kind::Caret, "            ^^^^"},
                        {Kind::Response, "init"},
                        {Kind::Result, "on"},
                        {Kind::Result, "Error: a colr red: unknown operation 'colr'"}});
  transcript.sendingEnd();
  // The hint arrived first but comes last, after the results of the request it belongs to.
  EXPECT_EQ(shown(transcript),
            (std::vector<std::string>{"> a vis on; a colr red", "              ^^^^", "  on",
                                      "  Error: a colr red: unknown operation 'colr'",
                                      "\u00b7 a draws nothing linked to root: root +link a"}));
  EXPECT_TRUE(Transcript::isError(transcript.shownRow(1)));
  EXPECT_FALSE(Transcript::isError(transcript.shownRow(2)));
  EXPECT_TRUE(Transcript::isError(transcript.shownRow(3)));
  ASSERT_TRUE(transcript.lastError().has_value());
  // The column is the one in the request itself, without the two columns of the "> " prefix.
  EXPECT_EQ(*transcript.lastError(),
            (Transcript::ErrorSpot{.request = 0, .line = 0, .column = 12, .width = 4}));
}

TEST(Transcript, SaysWhatIsSaidOutsideAPassAndLeavesOtherPassesOut) {
  Transcript transcript;
  // Nothing has been sent, so the message has no request to wait for and is shown even without
  // sendingEnd().
  announce(transcript, {{Kind::Log, "Error: modules are not reloaded while a method runs"}});
  // A click on the canvas, a request applied in the Client Manager: not this console's passes.
  announce(transcript, {{Kind::Pass, "10:00:01.000"},
                        {Kind::Response, "oscar"},
                        {Kind::Request, "oscar pos 1;"},
                        {Kind::Result, "Error: x"}});
  announce(transcript, {{Kind::Log, "Application module dotApp.so reloaded"}});
  EXPECT_EQ(shown(transcript),
            (std::vector<std::string>{"\u00b7 Error: modules are not reloaded while a method runs",
                                      "\u00b7 Application module dotApp.so reloaded"}));
  EXPECT_TRUE(Transcript::isError(transcript.shownRow(0)));
  EXPECT_FALSE(Transcript::isError(transcript.shownRow(1)));
}

TEST(Transcript, MessagesOfFailuresStandOut) {
  struct Case {
    const char* message;
    bool error;
  };
  // A message is judged by its wording. "cannot" counts at the start of the text but not in "a
  // cannot b", while "could not be written" counts after other words.
  const Case cases[] = {
      {.message = "Error: a method failed", .error = true},
      {.message = "cannot export the picture to 'a.gif': unknown form", .error = true},
      {.message = "the recording could not be written to 'a': full", .error = true},
      {.message = "Picture exported to 'a.png'", .error = false},
      {.message = "Recording events to 'session.events'", .error = false},
      {.message = "a cannot b", .error = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(Transcript::isError({.kind = TranscriptRow::Kind::Message, .text = c.message}),
              c.error);
  }
}

TEST(Transcript, AMultiLineRequestShowsEachLineWithItsCaretUnderIt) {
  Transcript transcript;
  // In the caret row a line break takes three columns, " ⏎ ". The second line thus starts at 9 + 3
  // = 12, and the mark at 14 falls on its column 2, which is shown at 4 behind the two-column
  // prefix.
  transcript.sent({"a vis on;\nb colr red;\nc pos 1"});
  // One row, as the session log writes it: "a vis on; ⏎ b colr red; ⏎ c pos 1;".
  announce(transcript, {{Kind::Pass, "t"},
                        {Kind::Request, "a vis on;\r\nb colr red;\r\nc pos 1;"},
                        {Kind::Caret, "              ^^^^"}});
  EXPECT_EQ(shown(transcript), (std::vector<std::string>{"> a vis on;", "\u2026 b colr red;",
                                                         "    ^^^^", "\u2026 c pos 1"}));
  // Row 3 is the last line of the request, yet it gives back the whole text as typed. Row 2 holds
  // the carets and so has no request to give.
  EXPECT_EQ(transcript.requestAt(3), "a vis on;\nb colr red;\nc pos 1");
  EXPECT_EQ(transcript.requestAt(2), "");
  EXPECT_EQ(transcript.lastError()->line, 1u);
}

TEST(Transcript, CaretsAreCutAtTheLinesOfTheRequest) {
  struct Case {
    const char* name;
    const char* typed;
    const char* caret;
    std::vector<std::pair<size_t, std::string>> carets;
  };
  // Each result pairs a line index from zero with its carets. For "x y\nz w" the second line
  // starts at 3 + 3 = 6, so the mark at 9 becomes column 3. Columns are characters, not bytes:
  // with the two-byte letter the second line also starts at 6, and the mark at 8 becomes column 2,
  // whereas counting bytes would give 1.
  const Case cases[] = {
      {.name = "one line", .typed = "a colr", .caret = "  ^^^^", .carets = {{0, "  ^^^^"}}},
      {.name = "past the end of the last line",
       .typed = "a vis",
       .caret = "      ^",
       .carets = {{0, "      ^"}}},
      {.name = "two lines, both marked",
       .typed = "x y\nz w",
       .caret = "  ^      ^",
       .carets = {{0, "  ^"}, {1, "   ^"}}},
      {.name = "a character of two bytes is one column",
       .typed = "\xc3\xa9 t\nb q",
       .caret = "        ^",
       .carets = {{1, "  ^"}}},
      {.name = "no marks", .typed = "a\nb", .caret = "", .carets = {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Transcript::caretsByLine(c.typed, c.caret), c.carets);
  }
}

TEST(Transcript, RequestsOfOneRunEachGetTheirCaretAndTheFirstErrorIsNamed) {
  Transcript transcript;
  transcript.sent({"a vis on", "b colr red", "c bad 1"});
  // Carets belong to the request line just before them. The last request is not among the three
  // that were sent, so it gets no row.
  announce(transcript, {{Kind::Pass, "t"},
                        {Kind::Request, "a vis on"},
                        {Kind::Request, "b colr red"},
                        {Kind::Caret, "  ^^^^"},
                        {Kind::Request, "c bad 1"},
                        {Kind::Caret, "  ^^^"},
                        // A request an application's method queued in the pass is not shown.
                        {Kind::Request, "root vis on"}});
  EXPECT_EQ(shown(transcript), (std::vector<std::string>{"> a vis on", "> b colr red", "    ^^^^",
                                                         "> c bad 1", "    ^^^"}));
  // The request index counts from zero, and the later error in "c bad 1", with a width of 3, does
  // not replace this one.
  EXPECT_EQ(*transcript.lastError(),
            (Transcript::ErrorSpot{.request = 1, .line = 0, .column = 2, .width = 4}));
}

TEST(Transcript, ARequestWithoutAPassStillShowsWithTheMessagesItCaused) {
  Transcript transcript;
  transcript.sent({"a vis on"});
  announce(transcript, {{Kind::Log, "hint"}});
  // No pass came to place the request, so the end of sending is what the test relies on to have
  // both the request and the held message shown.
  transcript.sendingEnd();
  EXPECT_EQ(shown(transcript), (std::vector<std::string>{"> a vis on", "\u00b7 hint"}));
}

TEST(Transcript, ClearingTheViewKeepsTheRecordAndTheCapDropsTheOldest) {
  // The first limit counts rows and the second the size of the text. Here only the row limit can
  // be reached.
  Transcript transcript(4, 1000);
  for (const char* message : {"one", "two", "three"}) announce(transcript, {{Kind::Log, message}});
  transcript.clearView();
  EXPECT_EQ(transcript.shownCount(), 0u);
  announce(transcript, {{Kind::Log, "four"}});
  EXPECT_EQ(shown(transcript), (std::vector<std::string>{"\u00b7 four"}));
  EXPECT_EQ(transcript.text(), "\u00b7 one\n\u00b7 two\n\u00b7 three\n\u00b7 four\n");
  // The fifth row exceeds the limit of four, so "one" goes for good. The notice that text() then
  // puts on top is not counted as one of the four.
  announce(transcript, {{Kind::Log, "five"}});
  EXPECT_EQ(transcript.droppedRows(), 1u);
  EXPECT_EQ(transcript.text(),
            "(1 older lines dropped: the transcript keeps at most 4 lines)\n\u00b7 two\n"
            "\u00b7 three\n\u00b7 four\n\u00b7 five\n");

  // Here the size limit decides: two messages of five characters exceed 8, so the older one is
  // dropped although 100 rows would be allowed.
  Transcript small(100, 8);
  for (const char* message : {"12345", "67890"}) announce(small, {{Kind::Log, message}});
  EXPECT_EQ(shown(small), (std::vector<std::string>{"\u00b7 67890"}));
}
