/*
 * Checks how the text of an event script becomes a list of events and how an event then reaches
 * the operation its verb stands for. Most tests hand a text to EventScript::parse and compare the
 * events it gathered and the text of the failure that stopped it. The typed-text tests also go the
 * other way, from a text through EventScript::typeLine and back. The last two tests put parsed
 * events into EventActions::perform, with a recording subclass in place of a real application, so
 * that a wrong dispatch shows up as a wrong name in its list.
 */
#include "platform/engine/model/EventScript.h"

#include <gtest/gtest.h>

using namespace kanvo;

namespace {

/// What parsing a text gave: its events and the text of what stopped it ("" for nothing).
struct Parsed {
  // Filled even when parsing fails: the events of the lines before the bad one stay here, and the
  // tests count them.
  std::vector<CanvasEvent> events;
  std::string error;
};

Parsed parsed(std::string_view content) {
  Parsed out;
  // The events come back through the reference argument and the failure through the return value,
  // so one call fills both fields.
  out.error = EventScript::parse(content, out.events).what();
  return out;
}

} // namespace

TEST(EventScript, ReadsEveryKindOfLine) {
  const Parsed script = parsed("# a tour\n"
                               "select 1\n"
                               "\n"
                               "  type a vis on;\\nb vis off # kept\n"
                               "click pivot 3j4   # comment\n"
                               "respond \"two words\" 3j4\n"
                               "answer cancel\r\n"
                               "snapshot out/one.png");
  // These two must be ASSERT, not EXPECT: the checks below index the events, and a shorter list
  // would be read past its end.
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.events.size(), 6u);
  EXPECT_EQ(script.events[0].verb, "select");
  EXPECT_EQ(script.events[0].line, 2);
  // In a typed text the "#" belongs to the text, while the click line loses its comment. The two
  // characters backslash and n have become a real line break.
  EXPECT_EQ(script.events[1].text, "a vis on;\nb vis off # kept");
  EXPECT_EQ(script.events[2].args, (std::vector<std::string>{"pivot", "3j4"}));
  // The quotes group words into one argument and are then dropped, unlike in the console line
  // below, which keeps them.
  EXPECT_EQ(script.events[3].args, (std::vector<std::string>{"two words", "3j4"}));
  EXPECT_EQ(script.events[4].args, std::vector<std::string>{"cancel"});
  EXPECT_EQ(script.events[5].line, 8);

  // A console line takes its request as it stands, quotes and "#" included.
  const Parsed console = parsed("console a text \"#1\";\\nb vis on");
  ASSERT_EQ(console.error, "");
  EXPECT_EQ(console.events[0].text, "a text \"#1\";\nb vis on");
}

TEST(EventScript, StopsAtTheFirstMalformedLine) {
  struct Case {
    const char* content;
    // How many events must survive from the lines before the malformed one.
    size_t kept;
    const char* error;
  };
  const Case cases[] = {
      {"apply\nfly away\nclose", 1, "line 2: unknown event 'fly'"},
      {"select\n", 0, "line 1: wrong number of arguments for 'select'"},
      {"select -1", 0, "line 1: '-1' is not an entry number"},
      {"result x", 0, "line 1: 'x' is not an entry number"},
      {"click a 3jx", 0, "line 1: '3jx' is not a point"},
      {"drag a", 0, "line 1: wrong number of arguments for 'drag'"},
      {"key ab", 0, "line 1: a key is one character"},
      {"snapshot out.jpg", 0, "line 1: a snapshot is a .png file"},
      {"answer cancel now", 0, "line 1: 'answer cancel' takes nothing more"},
      {"apply\napply\nrespond \"open", 2, "line 3: unbalanced quote"},
      {"close now", 0, "line 1: wrong number of arguments for 'close'"},
      {"zoom far", 0, "line 1: 'far' is not in, out or reset"},
      {"zoom", 0, "line 1: wrong number of arguments for 'zoom'"},
      {"history back", 0, "line 1: 'back' is not previous or next"},
      {"record", 0, "line 1: wrong number of arguments for 'record'"},
      {"record a.events now", 0, "line 1: wrong number of arguments for 'record'"},
      {"complete now", 0, "line 1: wrong number of arguments for 'complete'"},
      {"reload now", 0, "line 1: wrong number of arguments for 'reload'"},
      {"script", 0, "line 1: wrong number of arguments for 'script'"},
      {"script edit a.kvs", 0, "line 1: 'edit' is not open, run or save"},
      {"script run a.kvs", 0, "line 1: 'script run' takes nothing more"},
      {"script open", 0, "line 1: 'script open' names one file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const Parsed script = parsed(c.content);
    EXPECT_EQ(script.events.size(), c.kept);
    EXPECT_EQ(script.error, c.error);
  }
}

// A word that a failure names is cut as every quoted text is, however long the line: a
// mistaken file (a picture, a log) must not come back whole on the error stream.
TEST(EventScript, ALongBadWordIsNamedCutShort) {
  // 50 MiB, so that a message holding the whole word would be unmistakable.
  const std::string word(50 * 1024 * 1024, 'w');
  // The form of a shortened word: its first 80 characters, then three dots, all inside the quotes.
  const std::string cut = "'" + std::string(80, 'w') + "...'";
  // Four lines whose bad word is named by four different messages; each must shorten it. The order
  // matches the errors below, index by index.
  const std::string lines[] = {word, "select " + word, "click a " + word, "zoom " + word};
  const std::string errors[] = {
      "line 1: unknown event " + cut, "line 1: " + cut + " is not an entry number",
      "line 1: " + cut + " is not a point", "line 1: " + cut + " is not in, out or reset"};
  for (size_t i = 0; i < std::size(lines); ++i) {
    // Traces the expected error rather than the line, which would print 50 MiB on a failure.
    SCOPED_TRACE(errors[i]);
    // Cut to a few hundred characters before the comparison, so that a failure shows no more.
    EXPECT_EQ(parsed(lines[i]).error.substr(0, 300), errors[i]);
  }
}

// The player takes a file name in any case, as the exporter and a person do; which picture
// forms can be written is the exporter's to say.
TEST(EventScript, FileNamesAreTakenInAnyCase) {
  // The ending is compared without regard to case. "export x.jpg" passes here, whereas a snapshot
  // to a .jpg is malformed in the table further up: parsing holds a snapshot to .png but does not
  // judge the picture form of an export.
  for (const char* line :
       {"snapshot OUT.PNG", "snapshot out.Png", "export x.PNG", "export x.jpg", "export x.SVG"}) {
    SCOPED_TRACE(line);
    const Parsed script = parsed(line);
    EXPECT_EQ(script.error, "");
    EXPECT_EQ(script.events.size(), 1u);
  }
}

TEST(EventScript, TypeTakesTheRestOfItsLineVerbatim) {
  struct Case {
    const char* line;
    const char* text;
  };
  // One blank after the verb separates and is dropped; a second one is part of the text. Two
  // backslashes stand for one, backslash and n for a line break, and a backslash before anything
  // else, or at the end, stays as it is. Doubling is what lets C:\new\table be written without its
  // "\n" turning into a line break. A carriage return at the end of the line is dropped.
  const Case cases[] = {
      {"type root text \"open", "root text \"open"},
      {"type a text \"# b\" # c", "a text \"# b\" # c"},
      {"  type two  blanks", "two  blanks"},
      {"type  one blank separates", " one blank separates"},
      {"type", ""},
      {"type a\\nb\r", "a\nb"},
      {"type C:\\\\new\\\\table", "C:\\new\\table"},
      {"type a lone \\ and \\t stay", "a lone \\ and \\t stay"},
      {"type ends in \\", "ends in \\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Parsed script = parsed(c.line);
    EXPECT_EQ(script.error, "");
    ASSERT_EQ(script.events.size(), 1u);
    EXPECT_EQ(script.events[0].verb, "type");
    EXPECT_EQ(script.events[0].text, c.text);
  }
}

// What a recording writes for a typed text reads back as that very text.
TEST(EventScript, ATypeLineReadsBackAsTheTextItWasMadeOf) {
  const struct {
    const char* name;
    const char* text;
    const char* line;
  } rows[] = {
      {.name = "a path", .text = "C:\\new\\table", .line = "type C:\\\\new\\\\table"},
      {.name = "lines", .text = "a vis on;\r\nb vis off", .line = "type a vis on;\\nb vis off"},
      {.name = "a backslash before a line break", .text = "a\\\nb", .line = "type a\\\\\\nb"},
      {.name = "a trailing backslash", .text = "end\\", .line = "type end\\\\"},
      {.name = "quotes and a hash", .text = "t text \"# x\"", .line = "type t text \"# x\""},
      {.name = "nothing", .text = "", .line = "type "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Backslashes are doubled as well as line breaks escaped. A backslash followed by a line break
    // becomes three backslashes and an n; read from the left, the first pair gives the backslash
    // and the rest the line break.
    const std::string line = EventScript::typeLine(row.text);
    EXPECT_EQ(line, row.line);
    const Parsed script = parsed(line);
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.events.size(), 1u);
    // Writing a type line leaves carriage returns out, so the text read back is compared with the
    // original without them.
    std::string withoutReturns = row.text;
    std::erase(withoutReturns, '\r');
    EXPECT_EQ(script.events[0].text, withoutReturns);
  }
}

// A typed text up to the longest is read whole; one byte more makes its line malformed.
TEST(EventScript, ATypedTextPastTheLongestIsAMalformedLine) {
  const std::string longest(EventScript::longestText, 'a');
  // The limit counts the text alone: this line is five bytes longer with its "type " and still
  // fits.
  const Parsed fits = parsed("type " + longest + "\nclose");
  EXPECT_EQ(fits.error, "");
  ASSERT_EQ(fits.events.size(), 2u);
  EXPECT_EQ(fits.events[0].text.size(), EventScript::longestText);
  const Parsed tooLong = parsed("select 1\ntype " + longest + "b\nclose");
  EXPECT_EQ(tooLong.error, "line 2: the text is longer than 1 MiB, the most a line may type");
  EXPECT_EQ(tooLong.events.size(), 1u) << "the lines before it are played";
}

TEST(EventScript, EntryNumbersStartAtZero) {
  // Entry 0 is "none" in the application box and the first line of the lists.
  const char* lines[] = {"select 0", "available 0", "result 0", "select 12"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    const Parsed script = parsed(line);
    EXPECT_EQ(script.error, "");
    ASSERT_EQ(script.events.size(), 1u);
    EXPECT_EQ(script.events[0].args.size(), 1u);
  }
}

namespace {

// Notes which operation each performed event reached, and fails the ones named "refuse".
class RecordingActions : public EventActions {
public:
  // The operations reached, in order. A refused event adds nothing.
  std::vector<std::string> calls;

  Failure openManager(const CanvasEvent&) override { return note("openManager"); }
  Failure selectApplication(const CanvasEvent&) override { return note("selectApplication"); }
  Failure typeRequest(const CanvasEvent&) override { return note("typeRequest"); }
  Failure pressApply(const CanvasEvent&) override { return note("pressApply"); }
  Failure pressClear(const CanvasEvent&) override { return note("pressClear"); }
  Failure pressHelp(const CanvasEvent&) override { return note("pressHelp"); }
  Failure chooseAvailable(const CanvasEvent&) override { return note("chooseAvailable"); }
  Failure chooseResult(const CanvasEvent&) override { return note("chooseResult"); }
  // Reads the first argument unchecked, so the event must have one. The refusal returns before
  // note runs.
  Failure chooseSubpicture(const CanvasEvent& e) override {
    return e.args[0] == "refuse" ? Failure("refused") : note("chooseSubpicture");
  }
  Failure pressShow(const CanvasEvent&) override { return note("pressShow"); }
  Failure pressDelete(const CanvasEvent&) override { return note("pressDelete"); }
  Failure pressLoadImages(const CanvasEvent&) override { return note("pressLoadImages"); }
  Failure click(const CanvasEvent&) override { return note("click"); }
  Failure drag(const CanvasEvent&) override { return note("drag"); }
  Failure key(const CanvasEvent&) override { return note("key"); }
  Failure menu(const CanvasEvent&) override { return note("menu"); }
  Failure respond(const CanvasEvent&) override { return note("respond"); }
  Failure answer(const CanvasEvent&) override { return note("answer"); }
  Failure snapshot(const CanvasEvent&) override { return note("snapshot"); }
  Failure close(const CanvasEvent&) override { return note("close"); }
  Failure exportPicture(const CanvasEvent&) override { return note("exportPicture"); }
  Failure complete(const CanvasEvent&) override { return note("complete"); }
  Failure zoom(const CanvasEvent&) override { return note("zoom"); }
  Failure history(const CanvasEvent&) override { return note("history"); }
  Failure record(const CanvasEvent&) override { return note("record"); }
  Failure reload(const CanvasEvent&) override { return note("reload"); }
  Failure console(const CanvasEvent&) override { return note("console"); }
  Failure script(const CanvasEvent&) override { return note("script"); }

private:
  // Returns an empty Failure, which means that nothing went wrong.
  Failure note(const char* operation) {
    calls.emplace_back(operation);
    return {};
  }
};

} // namespace

TEST(EventScript, EveryVerbReachesItsOwnOperation) {
  struct Case {
    const char* line;
    const char* operation;
  };
  // Nothing ties this table to the class above, so a new verb needs its row added by hand. Verbs
  // with several forms, such as script open, run and save, have a row for each form and share one
  // operation.
  const Case cases[] = {
      {"manager", "openManager"},
      {"select 2", "selectApplication"},
      {"type a vis on;", "typeRequest"},
      {"apply", "pressApply"},
      {"clear", "pressClear"},
      {"help", "pressHelp"},
      {"available 1", "chooseAvailable"},
      {"result 3", "chooseResult"},
      {"subpic oscar", "chooseSubpicture"},
      {"show", "pressShow"},
      {"delete", "pressDelete"},
      {"loadimages", "pressLoadImages"},
      {"click pivot", "click"},
      {"drag pivot 3j4", "drag"},
      {"key a", "key"},
      {"menu Quit", "menu"},
      {"respond a b", "respond"},
      {"answer cancel", "answer"},
      {"snapshot out/a.png", "snapshot"},
      {"close", "close"},
      {"export out/a.svg", "exportPicture"},
      {"export out/a.kvs", "exportPicture"},
      {"zoom reset", "zoom"},
      {"history previous", "history"},
      {"record out/session.events", "record"},
      {"complete", "complete"},
      {"reload", "reload"},
      {"console a vis on", "console"},
      {"console save out/transcript.txt", "console"},
      {"script open demo/myApp.kvs", "script"},
      {"script run", "script"},
      {"script save out/a.kvs", "script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Parsed script = parsed(c.line);
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.events.size(), 1u);
    // A new recorder for each row, so that the list can be compared whole: a second or a wrong
    // operation fails the row too.
    RecordingActions actions;
    // A Failure converts to true when something went wrong, so false is success here.
    EXPECT_FALSE(actions.perform(script.events[0]));
    EXPECT_EQ(actions.calls, std::vector<std::string>{c.operation});
  }
}

TEST(EventScript, PerformingHandsOnWhatWentWrong) {
  RecordingActions actions;
  const Parsed script = parsed("subpic refuse");
  ASSERT_EQ(script.events.size(), 1u);
  EXPECT_EQ(actions.perform(script.events[0]).what(), "refused");

  CanvasEvent unknown;
  unknown.verb = "fly";
  EXPECT_EQ(actions.perform(unknown).what(), "unknown event 'fly'");
  // Holds for both events: the refused one returned before it was noted, and the unknown one
  // reached no operation.
  EXPECT_TRUE(actions.calls.empty());
}
