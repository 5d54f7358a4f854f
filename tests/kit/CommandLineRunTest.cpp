// The program's command line as a user meets it: usage and version without a display, one-line
// errors with status 2, and the choice of platform when there is no display at all.
#include "tests/kit/KitFixture.h"
#include "tests/support/FileText.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <algorithm>
#include <csignal>

using namespace kanvo;

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

using CommandLineRun = KitFixture;

// Counts newline characters, so a last line without its newline is not counted: "a\nb\n" gives 2
// and "a\nb" gives 1. A result of 1 therefore stands for one finished line.
int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The lines of \p text that the program itself wrote (the toolkit adds notices of its own).
int ourLines(const std::string& text) {
  int lines = 0;
  // Each turn looks at the start of one line, then moves to just past the next newline. Text that
  // ends in a newline leaves the loop with at equal to the size, and empty text never enters it.
  for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    // The prefix is 10 characters long and is compared at the line's start only, so the same words
    // in the middle of a line do not count. A line shorter than that is compared as far as the
    // text goes and simply differs.
    if (text.compare(at, 10, "runkanvo: ") == 0) ++lines;
    // A last line without a newline must leave here, after it was counted: find gives npos, and
    // npos + 1 wraps to 0, which would start again at the first line for ever.
    if (text.find('\n', at) == std::string::npos) break;
  }
  return lines;
}

namespace fs = std::filesystem;

// The names of what \p folder holds, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  // A missing folder makes the iterator throw, so a check for an empty folder cannot pass because
  // the folder itself is gone. Subfolders are named but not entered.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // The order in which a directory is read is unspecified, so only the sorted names can be
  // compared.
  std::sort(names.begin(), names.end());
  return names;
}

// The arguments of env that run the built program with \p arguments and none of DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM set; \p events, when given, names the events file in
// KANVO_CANVAS_EVENTS.
std::vector<std::string> withoutDisplay(const std::vector<std::string>& arguments,
                                        const std::string& events = "") {
  // The order matters to env: its -u options come first, then the assignment, then the program.
  // Whatever follows the program's path is handed to the program and no longer read by env.
  std::vector<std::string> all = {"-u",
                                  "DISPLAY",
                                  "-u",
                                  "WAYLAND_DISPLAY",
                                  "-u",
                                  "QT_QPA_PLATFORM",
                                  "KANVO_CANVAS_EVENTS=" + events,
                                  KANVO_RUNKANVO};
  // Appended last, so that options such as --help are answered by the program and not by env.
  all.insert(all.end(), arguments.begin(), arguments.end());
  return all;
}

} // namespace

TEST_F(CommandLineRun, HelpNamesEveryOptionAndVariableAndEnds) {
  for (const char* asked : {"--help", "-h"}) {
    SCOPED_TRACE(asked);
    const Subprocess::Outcome outcome = run({asked});
    expectExit(outcome, 0);
    EXPECT_THAT(outcome.output, StartsWith("Usage: runkanvo "));
    // Each name is looked for by itself, so the wording and order of the usage text may change
    // freely, while a name that is dropped from it fails here.
    for (const char* named : {"--apps DIR", "--events FILE", "--user-folder", "--help", "--version",
                              "KANVO_CANVAS_EVENTS", "KANVO_APPS", "XDG_STATE_HOME", "share/kanvo",
                              "/usr/share/kanvo", "client_log.txt", "engine_log.txt"})
      EXPECT_THAT(outcome.output, HasSubstr(named));
    EXPECT_EQ(outcome.errors, "");
  }
}

TEST_F(CommandLineRun, VersionIsTheProjectsVersion) {
  const Subprocess::Outcome outcome = run({"--version"});
  expectExit(outcome, 0);
  // The whole output is compared, so a further line or a missing newline fails as well. The number
  // comes from the build's own KANVO_VERSION and needs no change here when the version does.
  EXPECT_EQ(outcome.output, std::string("runkanvo ") + KANVO_VERSION + "\n");
}

TEST_F(CommandLineRun, UsageAndVersionNeedNoDisplay) {
  for (const char* asked : {"--help", "--version"}) {
    SCOPED_TRACE(asked);
    // Started through env, since the variables have to be absent and not merely changed for this
    // run.
    const Subprocess::Outcome outcome = run("/usr/bin/env", withoutDisplay({asked}));
    expectExit(outcome, 0);
    EXPECT_NE(outcome.output, "");
  }
}

TEST_F(CommandLineRun, AFaultyCommandLineIsOneLineAndStatusTwo) {
  // An empty value, as in --apps=, counts as no value. The last row holds the rule that the whole
  // line is checked before any of it is answered: --version comes first, yet the unknown option
  // after it decides the outcome.
  const struct {
    std::vector<std::string> arguments;
    std::string said;
  } rows[] = {
      {{"--bogus"}, "runkanvo: unknown option '--bogus'"},
      {{"--apps"}, "runkanvo: option '--apps' needs a folder"},
      {{"--apps="}, "runkanvo: option '--apps' needs a folder"},
      {{"--events"}, "runkanvo: option '--events' needs a file"},
      {{"--apps", "modules", "--events"}, "runkanvo: option '--events' needs a file"},
      {{"--version", "--bogus"}, "runkanvo: unknown option '--bogus'"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.arguments));
    const Subprocess::Outcome outcome = run(row.arguments);
    expectExit(outcome, 2);
    // Only the start is fixed, so a hint may follow on the same line. The count below then makes
    // sure that it stays one line.
    EXPECT_THAT(outcome.errors, StartsWith(row.said));
    EXPECT_EQ(lineCount(outcome.errors), 1) << outcome.errors;
    EXPECT_EQ(outcome.output, "");
  }
}

TEST_F(CommandLineRun, WithoutADisplayTheEventsPlayOffscreen) {
  const std::string events = writeEvents("manager\nclose\n").string();
  // Both ways of naming the events file must lead to the offscreen choice. A program that looked
  // at the option alone would refuse the first row for want of a display.
  const struct {
    const char* name;
    std::vector<std::string> arguments;
  } rows[] = {
      {"events named by KANVO_CANVAS_EVENTS", withoutDisplay({}, events)},
      {"events named by --events", withoutDisplay({"--events", events})},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Subprocess::Outcome outcome = run("/usr/bin/env", row.arguments);
    expectExit(outcome, 0);
    // The status alone would not show that the events were played. This line is logged when the
    // canvas has been closed, so the run came to its proper end.
    EXPECT_THAT(clientLog(), HasSubstr("Application administrator now destroyed"));
  }
}

TEST_F(CommandLineRun, WithoutADisplayOrEventsTheProgramSaysWhatItNeeds) {
  // The vectors are spelled out because a range-for cannot deduce its element type from nested
  // braces.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"--user-folder"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    // env removes just the three display variables, so XDG_STATE_HOME still reaches the program.
    // It points below the test's own folder, which lets the check further down see whether a
    // per-user folder was made.
    const Subprocess::Outcome outcome = run("/usr/bin/env", withoutDisplay(arguments),
                                            {{"XDG_STATE_HOME", (top / "state").string()}});
    expectExit(outcome, 2);
    EXPECT_THAT(outcome.errors, StartsWith("runkanvo: no display"));
    EXPECT_THAT(outcome.errors, HasSubstr("events file"));
    EXPECT_EQ(lineCount(outcome.errors), 1) << outcome.errors;
    // With --user-folder the order of steps shows: the display has to be checked before the folder
    // is made or a log is opened, or one of these two checks would find something.
    EXPECT_THAT(namesIn(work), IsEmpty()) << "a program that does not run leaves nothing";
    EXPECT_FALSE(fs::exists(top / "state"));
  }
}

TEST_F(CommandLineRun, AnswersWithoutRunningLeaveNoFileBehind) {
  // The last row asks for the per-user folder and for the usage together. The usage wins, and the
  // folder that was asked for must still not appear.
  const struct {
    std::vector<std::string> arguments;
    int status;
  } rows[] = {
      {{"--help"}, 0},
      {{"--version"}, 0},
      {{"--bogus"}, 2},
      {{"--apps"}, 2},
      {{"--user-folder", "--help"}, 0},
  };
  // All rows share this one folder, which none may create. Should one do so, the rows after it
  // fail too, so the first failure is the one to look at.
  const std::map<std::string, std::string> state = {{"XDG_STATE_HOME", (top / "state").string()}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.arguments));
    expectExit(run(row.arguments, state), row.status);
    EXPECT_THAT(namesIn(work), IsEmpty());
    EXPECT_FALSE(fs::exists(top / "state")) << "the per-user folder is made only for a run";
  }
}

TEST_F(CommandLineRun, TheUserFolderTakesTheLogsAndIsMadeWhenMissing) {
  // The events file lies in top and not in the working folder, which has to be empty after each
  // run.
  const fs::path events = top / "run.events";
  writeFile(events, "select 1\nclose\n");
  // Every row has a state folder of its own that does not exist yet, so each run has to make it,
  // with its missing parents, and no row can pass on the logs of another. A relative
  // XDG_STATE_HOME is treated as if it were not set.
  const struct {
    const char* name;
    std::map<std::string, std::string> environment;
    fs::path folder;
  } rows[] = {
      {"under XDG_STATE_HOME", {{"XDG_STATE_HOME", (top / "state").string()}}, top / "state/kanvo"},
      {"under HOME without XDG_STATE_HOME",
       {{"XDG_STATE_HOME", ""}, {"HOME", (top / "home").string()}},
       top / "home/.local/state/kanvo"},
      {"under HOME when XDG_STATE_HOME is not absolute",
       {{"XDG_STATE_HOME", "relative"}, {"HOME", (top / "home2").string()}},
       top / "home2/.local/state/kanvo"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Subprocess::Outcome outcome =
        run({"--user-folder", "--events", events.string()}, row.environment);
    expectExit(outcome, 0);
    // The line comes from the application that "select 1" in the events starts, so it shows that
    // the run's log was really written here and not just created.
    EXPECT_THAT(readFile(row.folder / "client_log.txt"),
                HasSubstr("------- Application begins: myApp\n"));
    EXPECT_TRUE(fs::is_regular_file(row.folder / "engine_log.txt"));
    // Mode 0700. The mask keeps the nine permission bits and leaves out the set-id and sticky
    // bits, so these do not disturb the comparison.
    EXPECT_EQ(fs::status(row.folder).permissions() & fs::perms::all, fs::perms::owner_all)
        << "the per-user folder is its owner's alone";
    EXPECT_THAT(namesIn(work), IsEmpty()) << "the working folder was written";
  }
}

TEST_F(CommandLineRun, AnUnusableUserFolderIsOneLineAndTheRunGoesOn) {
  // A regular file where a parent folder is needed makes it impossible to create state/kanvo,
  // whatever rights the user running the tests has.
  writeFile(top / "state", "a file where the folder would be");
  const Subprocess::Outcome outcome =
      run({"--user-folder", "--events", writeEvents("close\n").string()},
          {{"XDG_STATE_HOME", (top / "state").string()}});
  expectExit(outcome, 0);
  EXPECT_THAT(outcome.errors,
              HasSubstr("runkanvo: cannot work in " + (top / "state/kanvo").string()));
  EXPECT_THAT(outcome.errors, HasSubstr("running on in the working folder\n"));
  // clientLog() reads the log in the working folder, so this also shows where the run went on
  // after the per-user folder failed.
  EXPECT_THAT(clientLog(), HasSubstr("Application administrator now destroyed"));
}

TEST_F(CommandLineRun, AStrayArgumentIsOneWarningAndTheProgramRunsOn) {
  const std::string events = writeEvents("manager\nclose\n").string();
  const Subprocess::Outcome outcome =
      run("/usr/bin/env", withoutDisplay({"somefile.kvs", "--events", events}));
  expectExit(outcome, 0);
  EXPECT_THAT(outcome.errors, StartsWith("runkanvo: ignoring the argument 'somefile.kvs' "
                                         "(runkanvo --help lists the options)\n"));
  // Counted with ourLines, not lineCount, because the program goes on to start the toolkit, whose
  // notices may share the error stream.
  EXPECT_EQ(ourLines(outcome.errors), 1) << outcome.errors;
  EXPECT_THAT(clientLog(), HasSubstr("Application administrator now destroyed"));
}

TEST_F(CommandLineRun, TheToolkitsOptionsReachTheToolkit) {
  const std::string events = writeEvents("manager\nclose\n").string();
  // Without the option the events would play offscreen; the toolkit itself refuses a platform
  // it has no plugin for, which only happens when the option reached it.
  const Subprocess::Outcome refused =
      run("/usr/bin/env", withoutDisplay({"-platform", "nosuchplatform", "--events", events}));
  // Any failing status will do here; the exact status and message are checked in
  // ToolkitOptionsTheToolkitWouldEndOnAreOneLineAndStatusTwo.
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_THAT(refused.errors, HasSubstr("nosuchplatform"));
  // Neither the option nor the value after it may be taken for a stray argument, which would give
  // the "ignoring the argument" warning.
  EXPECT_THAT(refused.errors, Not(HasSubstr("ignoring")));

  // -style takes the next argument as its value and -reverse takes none. If the program confused
  // the two, fusion would be reported as a stray argument, or --events swallowed as a value.
  const Subprocess::Outcome styled =
      run("/usr/bin/env", withoutDisplay({"-style", "fusion", "-reverse", "--events", events}));
  expectExit(styled, 0);
  EXPECT_EQ(ourLines(styled.errors), 0) << styled.errors;
}

// The last run's client_log.txt is emptied by every run that starts, even one a module ends
// before the first line; only the answers that do not run leave it alone.
TEST_F(CommandLineRun, EveryRunThatStartsEmptiesTheLastRunsLog) {
  const std::string old = "the last run's lines\n";
  const fs::path exiting = moduleFolder("exiting", {{"exitingInit", "faulty.so"}});
  const std::string events = writeEvents("close\n").string();
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string log;
  } rows[] = {
      {.name = "usage", .arguments = {"--help"}, .status = 0, .log = old},
      {.name = "version", .arguments = {"--version"}, .status = 0, .log = old},
      {.name = "a refused command line", .arguments = {"--bogus"}, .status = 2, .log = old},
      {.name = "a module that exits while loading",
       .arguments = {"--apps", exiting.string(), "--events", events},
       .status = 3,
       .log = ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Written anew for each row, since a run that starts empties it and the next row needs the old
    // lines to be there.
    writeFile(work / "client_log.txt", old);
    const Subprocess::Outcome outcome = run(row.arguments);
    EXPECT_EQ(outcome.exitCode, row.status) << outcome.errors;
    // Compared as a whole: an answer that does not run must neither empty the log nor add a line
    // to it.
    EXPECT_EQ(clientLog(), row.log);
  }
}

// A hang-up, an interrupt or a terminate ends the run as a close of the canvas does: the
// recording going on is written, the logs get their last lines, nothing after the signal is
// played, and the status is the one a shell gives for the signal.
TEST_F(CommandLineRun, ASignalThatEndsTheProgramEndsItAsACloseDoes) {
  const fs::path folder = moduleFolder("signals", {{"signalApp", "signal.so"}});
  const struct {
    const char* name;
    int number;
  } rows[] = {{.name = "TERM", .number = SIGTERM},
              {.name = "INT", .number = SIGINT},
              {.name = "HUP", .number = SIGHUP}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The recording of the row before would otherwise satisfy the check below even if this run
    // wrote none.
    fs::remove(work / "session.events");
    // The row's name completes the response, so that each run meets its own signal: "respond
    // answer before end TERM". The two lines after it are there to show that they are no longer
    // played.
    const std::string events = writeEvents("record session.events\n"
                                           "select 6\n"
                                           "key s\n"
                                           "respond answer before end " +
                                           std::string(row.name) +
                                           "\n"
                                           "respond answer after\n"
                                           "close\n")
                                   .string();
    const Subprocess::Outcome outcome = run({"--apps", folder.string(), "--events", events});
    EXPECT_FALSE(outcome.killed);
    // The process has to exit by itself, not die of the signal; a death by signal would skip the
    // closing steps checked below.
    EXPECT_EQ(outcome.signal, 0) << outcome.errors;
    // For example 128 + 15 = 143 for TERM, 130 for INT and 129 for HUP.
    EXPECT_EQ(outcome.exitCode, 128 + row.number) << outcome.errors;
    // The recording holds the steps played after it began, without the record line itself and
    // without the respond lines.
    EXPECT_EQ(readFile(work / "session.events"), "select 6\nkey s\n");
    const std::string log = clientLog();
    EXPECT_THAT(log, HasSubstr("'signalApp answers before'"));
    EXPECT_THAT(log, Not(HasSubstr("signalApp answers after")));
    // EndsWith, not HasSubstr: the closing line has to be the last one, with nothing logged after
    // it.
    EXPECT_THAT(log, testing::EndsWith("Application administrator now destroyed\n"));
    EXPECT_THAT(readFile(work / "engine_log.txt"), HasSubstr("RunKanvo client created"));
  }
}

// The events file: a regular file, the standard input or a pipe the shell hands over are
// played; a folder or a named pipe on the disk is one line and a failing status, at once.
TEST_F(CommandLineRun, TheEventsFileIsARegularFileOrAPipeHandedOverOnPurpose) {
  const std::string program = KANVO_RUNKANVO;
  fs::create_directory(work / "folder.events");
  // Asserted, because without the pipe the last row would be testing a missing file. Nothing ever
  // writes to it, so a program that opened it for reading would wait for ever.
  ASSERT_EQ(mkfifo((work / "named.events").c_str(), 0600), 0);
  // The doubled backslashes leave \n for the shell's printf to turn into a newline. In the
  // pipeline the shell returns the status of the last command, which is the program. The failing
  // rows give 1 and not 2: the command line is right, but the file it names cannot be played.
  const struct {
    const char* name;
    std::string shell;
    int status;
    std::string said;
  } rows[] = {
      {.name = "process substitution",
       .shell = program + " --events <(printf 'select 1\\nclose\\n')",
       .status = 0,
       .said = ""},
      {.name = "the standard input",
       .shell = "printf 'select 1\\nclose\\n' | " + program + " --events /dev/stdin",
       .status = 0,
       .said = ""},
      {.name = "a folder",
       .shell = program + " --events folder.events",
       .status = 1,
       .said = "canvas events: cannot read 'folder.events': a folder, not a regular file\n"},
      {.name = "a named pipe",
       .shell = program + " --events named.events",
       .status = 1,
       .said = "canvas events: cannot read 'named.events': a named pipe, not a regular file\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Removed so that the log of an earlier row cannot stand in for the one this run should write.
    fs::remove(work / "client_log.txt");
    // bash by name, since <( ) is its own syntax and a plain sh need not know it.
    const Subprocess::Outcome outcome = run("/bin/bash", {"-c", row.shell});
    EXPECT_FALSE(outcome.killed) << "the program hung";
    EXPECT_EQ(outcome.exitCode, row.status) << outcome.errors;
    if (row.status == 0) {
      EXPECT_THAT(clientLog(), HasSubstr("------- Application begins: myApp"));
    } else {
      EXPECT_THAT(outcome.errors, HasSubstr(row.said));
    }
  }
}

// The toolkit's options as a person writes them: a glued value works as a separate one, and
// what the toolkit would abort or hang on is one line and status 2 before it starts.
TEST_F(CommandLineRun, ToolkitOptionsTheToolkitWouldEndOnAreOneLineAndStatusTwo) {
  const std::string events = writeEvents("close\n").string();
  // A style sheet nobody writes to: reading it would block the start, so the program has to look
  // at the kind of file before the toolkit opens it.
  ASSERT_EQ(mkfifo((work / "sheet.qss").c_str(), 0600), 0);
  // In the row without a name, -platform stands last so that no argument follows that could be
  // taken as its value. The message for an unknown platform is given only up to its list, which
  // depends on the plugins installed.
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string said;
  } rows[] = {
      {.name = "a glued platform",
       .arguments = {"-platform=offscreen", "--events", events},
       .status = 0,
       .said = ""},
      {.name = "a platform with options",
       .arguments = {"-platform", "offscreen:fontengine=freetype", "--events", events},
       .status = 0,
       .said = ""},
      {.name = "a platform without its name",
       .arguments = {"--events", events, "-platform"},
       .status = 2,
       .said = "runkanvo: option '-platform' needs a value"},
      {.name = "a platform the toolkit has not",
       .arguments = {"-platform", "nosuchplatform", "--events", events},
       .status = 2,
       .said = "runkanvo: no platform 'nosuchplatform' to show the windows on (the toolkit has: "},
      {.name = "a style sheet that is a named pipe",
       .arguments = {"-stylesheet", "sheet.qss", "--events", events},
       .status = 2,
       .said = "runkanvo: option '-stylesheet' cannot read 'sheet.qss': a named pipe, not a "
               "regular file"},
      {.name = "an unknown short option",
       .arguments = {"-x", "--events", events},
       .status = 2,
       .said = "runkanvo: unknown option '-x'"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Subprocess::Outcome outcome = run(row.arguments);
    EXPECT_FALSE(outcome.killed) << "the program hung";
    EXPECT_EQ(outcome.signal, 0) << outcome.errors;
    EXPECT_EQ(outcome.exitCode, row.status) << outcome.errors;
    // A run that succeeds has no message to compare, and the toolkit may have written notices of
    // its own.
    if (row.status == 0) continue;
    EXPECT_THAT(outcome.errors, StartsWith(row.said));
    EXPECT_EQ(ourLines(outcome.errors), 1) << outcome.errors;
  }
}
