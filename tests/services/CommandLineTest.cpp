/*
 * Checks how CommandLine::parse turns the words of a command line, and the texts of two
 * environment variables, into an action, folders, an events file, flags and the words kept for the
 * toolkit. Each test but one walks a table and parses every row afresh, so no state passes between
 * rows. The checks are EXPECTs, so a failing row does not stop those after it, and SCOPED_TRACE
 * tells which row it was. The variables reach parse as arguments, so the real environment need not
 * be changed.
 */
#include "platform/services/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

using Action = CommandLine::Action;
using Arguments = std::vector<std::string>;
using Folders = std::vector<std::string>;

} // namespace

// The variable is split at colons and its empty pieces dropped: ":a::b c:" gives five pieces, of
// which "a" and "b c" stay, the space being part of the name. The word after --apps is its value
// whatever it looks like, so "--apps --help" names a folder and the action stays run.
TEST(CommandLineTest, ReadsTheOptionsAndTheFoldersOfTheVariable) {
  const struct {
    const char* name;
    Arguments arguments;
    // Null stands for a variable that is not set, "" for one set to nothing; both give no folders.
    const char* appsVariable;
    Action action;
    Folders folders;
    // std::nullopt means that no file was named; an empty name would not equal it.
    std::optional<std::string> events;
  } rows[] = {
      {"nothing at all", {}, nullptr, Action::run, {}, std::nullopt},
      {"an empty variable", {}, "", Action::run, {}, std::nullopt},
      {"the variable's folders, empty ones passed over",
       {},
       ":a::b c:",
       Action::run,
       {"a", "b c"},
       std::nullopt},
      {"--apps twice, in order",
       {"--apps", "x", "--apps=y"},
       nullptr,
       Action::run,
       {"x", "y"},
       std::nullopt},
      {"the variable's folders before those of --apps",
       {"--apps", "x"},
       "a:b",
       Action::run,
       {"a", "b", "x"},
       std::nullopt},
      {"a folder named like an option",
       {"--apps", "--help"},
       nullptr,
       Action::run,
       {"--help"},
       std::nullopt},
      {"--events", {"--events", "tour.events"}, nullptr, Action::run, {}, "tour.events"},
      {"the last --events",
       {"--events=a.events", "--events", "b.events"},
       nullptr,
       Action::run,
       {},
       "b.events"},
      {"--help", {"--help"}, nullptr, Action::help, {}, std::nullopt},
      {"-h", {"-h"}, nullptr, Action::help, {}, std::nullopt},
      {"--version", {"--version"}, nullptr, Action::version, {}, std::nullopt},
      {"--help wins over an earlier --version",
       {"--version", "--help"},
       nullptr,
       Action::help,
       {},
       std::nullopt},
      {"--help wins over a later --version",
       {"--help", "--version"},
       nullptr,
       Action::help,
       {},
       std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CommandLine line = CommandLine::parse(row.arguments, row.appsVariable);
    // The rows with --help and --version in either order rule out both a first-wins and a
    // last-wins reading.
    EXPECT_EQ(line.action(), row.action);
    EXPECT_FALSE(line.error()) << line.error().what();
    EXPECT_EQ(line.applicationFolders(), row.folders);
    EXPECT_EQ(line.eventsFile(), row.events);
  }
}

// An empty value counts as a missing one in both spellings, and an option's name must match whole:
// --appsx is not --apps with a value. A lone dash is no fault, so in "- -platformx offscreen" the
// second word is the one reported. The style sheet rows look at the real file system: /dev/zero
// has to be a character device there and /nowhere/sheet.qss has to be absent.
TEST(CommandLineTest, TheFirstFaultEndsTheReadingWithItsReason) {
  const struct {
    Arguments arguments;
    // The part of the message that differs; the loop adds the ending that all rows share.
    std::string reason;
  } rows[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--apps"}, "option '--apps' needs a folder"},
      {{"--apps", ""}, "option '--apps' needs a folder"},
      {{"--apps="}, "option '--apps' needs a folder"},
      {{"--events"}, "option '--events' needs a file"},
      {{"--events="}, "option '--events' needs a file"},
      {{"--apps", "x", "--appsx"}, "unknown option '--appsx'"},
      {{"--bogus", "--other"}, "unknown option '--bogus'"},
      // Every word that starts with a dash is an option: one the program does not have ends
      // the reading, as the usage says, instead of being passed over.
      {{"-x"}, "unknown option '-x'"},
      {{"-", "-platformx", "offscreen"}, "unknown option '-platformx'"},
      // The toolkit's options with a value need it; the toolkit would end the program.
      {{"-platform"}, "option '-platform' needs a value"},
      {{"--events", "e", "-platform"}, "option '-platform' needs a value"},
      {{"-style"}, "option '-style' needs a value"},
      {{"-platform="}, "option '-platform' needs a value"},
      // A style sheet the toolkit would wait on for ever, or never find.
      {{"-stylesheet", "/dev/zero"},
       "option '-stylesheet' cannot read '/dev/zero': a character device, not a regular file"},
      {{"-stylesheet=/nowhere/sheet.qss"},
       "option '-stylesheet' cannot read '/nowhere/sheet.qss': No such file or directory"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.arguments));
    const CommandLine line = CommandLine::parse(row.arguments, nullptr);
    EXPECT_EQ(line.action(), Action::fail);
    EXPECT_TRUE(line.error());
    EXPECT_EQ(line.error().what(), row.reason + " (runkanvo --help lists the options)");
  }
}

// A toolkit option with a value takes the next word before that word is tried as one of ours:
// "-qwindowtitle --apps" leaves no --apps to fail for want of a folder. Words that are no options
// are kept as strays and do not stop the reading, so "--apps a stray -style fusion" still sets the
// style aside.
TEST(CommandLineTest, TheToolkitsOptionsAreSetAsideInOrderAndStraysArePassedOver) {
  const struct {
    const char* name;
    Arguments arguments;
    Arguments toolkit;
    // True for -platform in both spellings, false for other toolkit options such as -style.
    bool platformNamed;
    Arguments strays;
    Folders folders;
  } rows[] = {
      {"a style with its value", {"-style", "fusion"}, {"-style", "fusion"}, false, {}, {}},
      // The toolkit reads a value only as the next word: a glued one is handed over so.
      {"a glued value", {"-style=fusion"}, {"-style", "fusion"}, false, {}, {}},
      {"a glued platform", {"-platform=offscreen"}, {"-platform", "offscreen"}, true, {}, {}},
      {"a glued value takes nothing after it",
       {"-style=fusion", "--apps", "m"},
       {"-style", "fusion"},
       false,
       {},
       {"m"}},
      {"two dashes as the toolkit allows",
       {"--style", "fusion"},
       {"--style", "fusion"},
       false,
       {},
       {}},
      {"the platform", {"-platform", "offscreen"}, {"-platform", "offscreen"}, true, {}, {}},
      {"an option without value", {"-reverse"}, {"-reverse"}, false, {}, {}},
      {"the window geometry among ours",
       {"--apps", "m", "-qwindowgeometry", "640x480+0+0", "-reverse"},
       {"-qwindowgeometry", "640x480+0+0", "-reverse"},
       false,
       {},
       {"m"}},
      {"a value that looks like our option stays the toolkit's",
       {"-qwindowtitle", "--apps"},
       {"-qwindowtitle", "--apps"},
       false,
       {},
       {}},
      {"a launcher's file", {"somefile.kvs"}, {}, false, {"somefile.kvs"}, {}},
      {"a lone dash and a double dash", {"-", "--"}, {}, false, {"-", "--"}, {}},
      {"a stray between options",
       {"--apps", "a", "stray", "-style", "fusion"},
       {"-style", "fusion"},
       false,
       {"stray"},
       {"a"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CommandLine line = CommandLine::parse(row.arguments, nullptr);
    EXPECT_EQ(line.action(), Action::run);
    EXPECT_EQ(line.toolkitArguments(), row.toolkit);
    EXPECT_EQ(line.namesPlatform(), row.platformNamed);
    EXPECT_EQ(line.strayArguments(), row.strays);
    EXPECT_EQ(line.applicationFolders(), row.folders);
  }
}

// An empty variable counts as no file, giving std::nullopt and not an empty name. The option
// replaces the variable here, while --apps adds its folders to those of its variable.
TEST(CommandLineTest, TheEventsVariableIsReadAndEventsWins) {
  EXPECT_EQ(CommandLine::parse({}, nullptr, "tour.events").eventsFile(), "tour.events");
  EXPECT_EQ(CommandLine::parse({}, nullptr, "").eventsFile(), std::nullopt);
  EXPECT_EQ(CommandLine::parse({"--events", "mine.events"}, nullptr, "tour.events").eventsFile(),
            "mine.events");
}

// --user-folder and --watch are flags: each stands alone, among the other options anywhere.
TEST(CommandLineTest, UserFolderIsAFlagBesideTheOtherOptions) {
  // A flag takes no value, so --user-folder=x fails, and a shortened --user is not completed.
  // After --apps the word --watch is a folder's name, so watching stays false. Asking for help
  // does not clear a flag read before it.
  const struct {
    Arguments arguments;
    Action action;
    bool inUserFolder;
    bool watching;
  } rows[] = {
      {{}, Action::run, false, false},
      {{"--user-folder"}, Action::run, true, false},
      {{"--apps", "x", "--user-folder", "--events", "e"}, Action::run, true, false},
      {{"--user-folder", "--help"}, Action::help, true, false},
      {{"--user-folder=x"}, Action::fail, false, false},
      {{"--user"}, Action::fail, false, false},
      {{"--watch"}, Action::run, false, true},
      {{"--apps", "x", "--watch", "--user-folder"}, Action::run, true, true},
      {{"--apps", "--watch"}, Action::run, false, false},
      {{"--watch=on"}, Action::fail, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.arguments));
    const CommandLine line = CommandLine::parse(row.arguments, nullptr);
    EXPECT_EQ(line.action(), row.action);
    EXPECT_EQ(line.inUserFolder(), row.inUserFolder);
    EXPECT_EQ(line.watchFolders(), row.watching);
  }
}
