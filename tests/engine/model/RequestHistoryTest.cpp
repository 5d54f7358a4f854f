#include "platform/engine/model/RequestHistory.h"

#include <gtest/gtest.h>

using namespace kanvo;

using Texts = std::vector<std::string>;

TEST(RequestHistory, KeepsEveryRequestButARepeatOfTheNewest) {
  RequestHistory history;
  // Only a repeat directly after its equal is dropped, so "a vis on" comes back once "b pos 3j4"
  // stands between. The empty request is not kept.
  for (const char* request : {"a vis on", "a vis on", "b pos 3j4", "", "a vis on", "a vis on"})
    history.add(request);
  EXPECT_EQ(history.entries(), (Texts{"a vis on", "b pos 3j4", "a vis on"}));
}

TEST(RequestHistory, StepsBackToTheOldestAndForwardToAFreshLine) {
  RequestHistory history;
  // With no entries, both directions give an empty text.
  EXPECT_EQ(history.previous(), "");
  EXPECT_EQ(history.next(), "");
  for (const char* request : {"one", "two", "three"}) history.add(request);
  // A table of steps and what each puts into the request box.
  struct Step {
    bool back;
    const char* text;
  };
  // The order of the rows matters, as each step starts where the last one left the cursor.
  // Stepping back stops at "one" and repeats it; stepping forward past "three" gives the empty
  // line and stays there, so one step back gives "three" again.
  const Step steps[] = {{true, "three"}, {true, "two"},  {true, "one"},
                        {true, "one"},   {false, "two"}, {false, "three"},
                        {false, ""},     {false, ""},    {true, "three"}};
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("step " + std::to_string(++n));
    EXPECT_EQ(step.back ? history.previous() : history.next(), step.text);
  }
  // Applying puts the cursor after the newest again.
  history.add("four");
  EXPECT_EQ(history.previous(), "four");
  EXPECT_EQ(history.previous(), "three");
}

// After an Apply the box still shows the request just applied; the first step back brings the
// one before it, and a text the box shows is never what a step back brings while an older one
// is there.
TEST(RequestHistory, AStepBackPassesOverTheTextTheBoxShows) {
  RequestHistory history;
  for (const char* request : {"one", "two", "three"}) history.add(request);
  struct Step {
    const char* shown;
    const char* brings;
  };
  const Step steps[] = {
      {.shown = "three", .brings = "two"},
      {.shown = "two", .brings = "one"},
      {.shown = "one", .brings = "one"},
      {.shown = "", .brings = "one"},
  };
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("step " + std::to_string(++n));
    EXPECT_EQ(history.previous(step.shown), step.brings);
  }
  // A box that shows something else, say text typed over the applied one, steps to the newest.
  history.add("four");
  EXPECT_EQ(history.previous("fou"), "four");
}

TEST(RequestHistory, FiltersWithoutRegardToCase) {
  RequestHistory history;
  for (const char* request : {"oscar pos 3j4", "hand vis off", "Oscar orient 1j0"})
    history.add(request);
  EXPECT_EQ(history.matching("oscar"), (Texts{"oscar pos 3j4", "Oscar orient 1j0"}));
  // An empty filter matches every request, and matches keep the order of the entries.
  EXPECT_EQ(history.matching(""), history.entries());
  EXPECT_EQ(history.matching("wibble"), Texts{});
}

TEST(RequestHistory, TheTypedTextOfASentRequest) {
  struct Case {
    const char* sent;
    const char* typed;
  };
  // Just one closing ";" is taken off, and each "\r\n" becomes "\n".
  const Case cases[] = {
      {"a vis on;", "a vis on"},    {"a vis on;;", "a vis on;"}, // the person typed the first ";"
      {"a\r\nb;", "a\nb"},          {";", ""},
      {"no closing", "no closing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    EXPECT_EQ(RequestHistory::typedText(c.sent), c.typed);
  }
}

TEST(RequestHistory, AHistoryFileHoldsOneRequestALine) {
  RequestHistory history;
  for (const char* request : {"a vis on", "a text \"x\";\nb vis off", "path\\n"})
    history.add(request);
  // A line break inside a request is written as a backslash and an n, and a backslash is doubled.
  // Without the doubling, the typed characters of "path\n" would read back as a line break.
  EXPECT_EQ(history.fileText(), "a vis on\na text \"x\";\\nb vis off\npath\\\\n\n");
  RequestHistory next;
  next.add("forgotten");
  // Reading replaces the entries instead of adding to them, so "forgotten" must be gone.
  next.readFileText(history.fileText());
  EXPECT_EQ(next.entries(), history.entries());
  // Line ends of another system, empty lines and a cut last line.
  next.readFileText("one\r\n\ntwo\r\nthree");
  EXPECT_EQ(next.entries(), (Texts{"one", "two", "three"}));
  EXPECT_EQ(next.previous(), "three");
}

TEST(RequestHistory, KeepsOnlyTheNewestRequests) {
  RequestHistory history;
  std::string file;
  for (size_t i = 0; i < RequestHistory::capacity + 10; ++i) {
    history.add("r" + std::to_string(i));
    file += "r" + std::to_string(i) + "\n";
  }
  ASSERT_EQ(history.entries().size(), RequestHistory::capacity);
  // Ten more than the capacity are added, so r0 to r9 fall out and r10 is the oldest.
  EXPECT_EQ(history.entries().front(), "r10");
  RequestHistory read;
  // The file holds more lines than fit, and reading it must apply the same limit as adding.
  read.readFileText(file);
  EXPECT_EQ(read.entries(), history.entries());
}

TEST(RequestHistory, WhereASentByteStandsInTheTypedText) {
  struct Case {
    const char* sent;
    size_t at;
    size_t typed;
  };
  // Each "\r" before the offset is subtracted: in "a;\r\nb foo;" byte 6 is the f, which stands at
  // 5 once one "\r" is gone. An offset past the end, such as 99 in "short", becomes the length, 5.
  const Case cases[] = {
      {"a vis on;", 2, 2}, {"a;\r\nb foo;", 6, 5}, {"a;\r\nb;\r\nc x;", 10, 8}, {"short", 99, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    EXPECT_EQ(RequestHistory::typedOffset(c.sent, c.at), c.typed);
  }
}

// A request past the longest kept is applied but not kept, read from a file or added, so the
// history and its file stay small whatever is typed.
TEST(RequestHistory, ARequestLongerThanTheLongestKeptIsNotKept) {
  const std::string longest(RequestHistory::longest, 'a');
  const std::string longer(RequestHistory::longest + 1, 'b');
  RequestHistory history;
  history.add(longest);
  history.add(longer);
  history.add("c vis on");
  EXPECT_EQ(history.entries(), (std::vector<std::string>{longest, "c vis on"}));
  RequestHistory read;
  read.readFileText(longer + "\n" + longest + "\nd\n");
  EXPECT_EQ(read.entries(), (std::vector<std::string>{longest, "d"}));
}
