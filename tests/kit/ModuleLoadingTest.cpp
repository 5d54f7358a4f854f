// Client applications built as modules and loaded into the program: they follow the built-in
// applications in a fixed order, run through the event player like any other application, and
// share the program's administrator and logs. Modules that cannot be loaded are named and
// passed over.
#include "tests/kit/KitFixture.h"

#include "tests/support/FileText.h"

#include <gmock/gmock.h>

#include <elf.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <regex>
#include <sstream>

using namespace kanvo;

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

namespace {

using ModuleLoading = KitFixture;

// A machine other than this one, by its ELF number, and the names the loader gives both.
#if defined(__aarch64__)
constexpr unsigned char foreignMachine = 62;
const char* const foreignName = "x86-64";
const char* const ownName = "AArch64";
#else
constexpr unsigned char foreignMachine = 183;
const char* const foreignName = "AArch64";
const char* const ownName = "x86-64";
#endif

// The "Application begins" lines of a client log, in order, without the leading marker.
std::vector<std::string> applicationsBegun(const std::string& log) {
  const std::string marker = "------- Application begins: ";
  std::vector<std::string> names;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(marker, 0) == 0) names.push_back(line.substr(marker.size()));
  return names;
}

// The dynamic symbols of \p file that nm lists with \p option (--defined-only, --undefined-only).
std::string dynamicSymbols(const fs::path& file, const std::string& option) {
  const Subprocess::Outcome listed =
      Subprocess::run({"/usr/bin/nm", "-D", option, file.string()}, fs::current_path().string());
  EXPECT_EQ(listed.exitCode, 0) << listed.errors;
  return listed.output;
}

// Where the segments of the 64-bit library \p bytes end in its file: the end of its last
// loadable segment.
std::size_t segmentsEnd(const std::string& bytes) {
  Elf64_Ehdr header;
  std::memcpy(&header, bytes.data(), sizeof header);
  std::size_t end = 0;
  for (unsigned index = 0; index < header.e_phnum; ++index) {
    Elf64_Phdr segment;
    std::memcpy(&segment, bytes.data() + header.e_phoff + index * sizeof segment, sizeof segment);
    if (segment.p_type == PT_LOAD)
      end = std::max<std::size_t>(end, segment.p_offset + segment.p_filesz);
  }
  return end;
}

} // namespace

TEST_F(ModuleLoading, AModuleApplicationRunsThroughThePlayer) {
  const fs::path folder = moduleFolder("apps", {{"tallyApp", "tallyApp.so"}});
  const fs::path events = writeEvents("select 6\n"
                                      "click tally\n"
                                      "respond tally 4j5\n"
                                      "close\n");
  const Subprocess::Outcome outcome = run({"--apps", folder.string(), "--events", events.string()});
  expectExit(outcome, 0);
  const std::string log = clientLog();
  EXPECT_THAT(applicationsBegun(log), ::testing::ElementsAre("untitled", "tallyApp"));
  // The requests of init and of both taps, the results of the second tap.
  EXPECT_THAT(log, HasSubstr("\t'tally box 20j20, det on, colour darkgreen;'\n"));
  EXPECT_THAT(log, HasSubstr("\t'root link tally;'\n"));
  EXPECT_THAT(log, HasSubstr("\t'tally text \"1\";'\n"));
  EXPECT_THAT(log, HasSubstr("\t'tally text \"2\";'\n"));
  EXPECT_THAT(log, HasSubstr("\t'tally 2 at 4j5'\n"));
  // The query reached the program's engine, the administrator is the program's, and the
  // request logged a moment before is in the program's request log.
  EXPECT_THAT(log, HasSubstr("\t'tally box is 20j20'\n"));
  EXPECT_THAT(log, HasSubstr("\t'current application tallyApp'\n"));
  EXPECT_THAT(log, HasSubstr("\t'requests in this pass 1'\n"));
  EXPECT_EQ(linesWith(log, "tallyApp writes to the client log").size(), 2u);
  EXPECT_THAT(log, HasSubstr("Application administrator now destroyed"));
}

TEST_F(ModuleLoading, ModuleApplicationsFollowTheBuiltInOnesInFolderAndNameOrder) {
  // tallyApp.so sorts after pairApp.so's copy "a-pair.so" in the second folder; the folder of
  // KANVO_APPS comes before those of --apps.
  const fs::path first = moduleFolder("first", {{"tallyApp", "tallyApp.so"}});
  const fs::path second =
      moduleFolder("second", {{"tallyApp", "z-tally.so"}, {"pairApp", "a-pair.so"}});
  const fs::path fromVariable = moduleFolder("variable", {{"pairApp", "pair.so"}});
  const fs::path events = writeEvents(
      "select 5\nselect 6\nselect 7\nselect 8\nselect 9\nselect 10\nselect 11\nclose\n");
  const Subprocess::Outcome outcome =
      run({"--apps", first.string(), "--apps", second.string(), "--events", events.string()},
          {{"KANVO_APPS", fromVariable.string() + "::"}});
  expectExit(outcome, 0);
  EXPECT_THAT(applicationsBegun(clientLog()),
              ::testing::ElementsAre("untitled", "tessApp", "pairFirst", "pairSecond", "tallyApp",
                                     "pairFirst", "pairSecond", "tallyApp"));
}

TEST_F(ModuleLoading, EachMethodAnswersForItsOwnApplication) {
  const fs::path folder =
      moduleFolder("apps", {{"pairApp", "pairApp.so"}, {"strayMethods", "stray.so"}});
  const fs::path events = writeEvents("select 6\nrespond ping x\nselect 7\nrespond ping x\n"
                                      "select 5\nrespond ping x\nclose\n");
  const Subprocess::Outcome outcome = run({"--apps", folder.string(), "--events", events.string()});
  expectExit(outcome, 0);
  const std::string log = clientLog();
  EXPECT_EQ(linesWith(log, "'pong from pairFirst'").size(), 1u) << log;
  EXPECT_EQ(linesWith(log, "'pong from pairSecond'").size(), 1u) << log;
  // The module without an application added its method to no application at all.
  EXPECT_THAT(log, Not(HasSubstr("a stray method ran")));
}

TEST_F(ModuleLoading, AModulesOwnFunctionsAnswerThoughTheProgramHasFunctionsOfTheirNames) {
  const fs::path folder = moduleFolder("apps", {{"ownHelpers", "ownHelpers.so"}});
  const fs::path events = writeEvents("select 6\nrespond ping x\nclose\n");
  const Subprocess::Outcome outcome = run({"--apps", folder.string(), "--events", events.string()});
  expectExit(outcome, 0);
  const std::string log = clientLog();
  // The program's mulDiv would give 21 for both (6 * 7 / 2).
  EXPECT_EQ(linesWith(log, "'own mulDiv 44'").size(), 1u) << log;
  EXPECT_EQ(linesWith(log, "'own kanvo::mulDiv 15'").size(), 1u) << log;
}

TEST_F(ModuleLoading, ModulesThatCannotBeUsedAreNamedAndTheProgramRunsOn) {
  const fs::path folder = moduleFolder("apps", {{"missingSymbol", "b-missing.so"},
                                                {"strayMethods", "c-stray.so"},
                                                {"tallyApp", "d-tally.so"}});
  writeFile(folder / "a-notes.so", "These are notes, not a module: a plain text file whose name\n"
                                   "only looks like one, longer than the header of a library.\n");
  writeFile(folder / "README", "Not a module by its name: passed over in silence.\n");
  // A library of another class: the same module with its ELF class byte saying 32-bit.
  std::string otherClass = readFile(builtModule("tallyApp"));
  ASSERT_GT(otherClass.size(), 4u);
  otherClass[4] = 1;
  writeFile(folder / "a-other.so", otherClass);
  // A library of another architecture: the same module with another machine number.
  std::string otherMachine = readFile(builtModule("tallyApp"));
  ASSERT_GT(otherMachine.size(), 20u);
  otherMachine[18] = static_cast<char>(foreignMachine);
  otherMachine[19] = 0;
  writeFile(folder / "a-arm.so", otherMachine);
  // A named pipe would hold the loader forever, waiting for a writer.
  ASSERT_EQ(::mkfifo((folder / "a-pipe.so").c_str(), 0600), 0);
  const fs::path missingFolder = top / "no-such-folder";
  const fs::path events = writeEvents("select 6\nclose\n");
  // The folder given twice, once by another spelling: each of its files is one module, loaded
  // once and told of once.
  const Subprocess::Outcome outcome =
      run({"--apps", missingFolder.string(), "--apps", folder.string(), "--apps",
           (folder / "." / "").string(), "--events", events.string()});
  expectExit(outcome, 0);

  const struct {
    std::string named;
    std::string reason;
  } rows[] = {
      {"application folder " + missingFolder.string(), "No such file or directory"},
      {"application module " + (folder / "a-notes.so").string() + " not loaded",
       "invalid ELF header"},
      {"application module " + (folder / "a-other.so").string() + " not loaded", "wrong ELF class"},
      {"application module " + (folder / "a-arm.so").string() + " not loaded",
       std::string("it is built for another architecture (") + foreignName +
           ") than this program (" + ownName + ")"},
      {"application module " + (folder / "a-pipe.so").string() + " not loaded",
       "not a regular file"},
      {"application module " + (folder / "b-missing.so").string() + " not loaded",
       "undefined symbol: partOfAnotherProgram(String const&)"},
      {"application module " + (folder / "c-stray.so").string(), "registers no application"},
  };
  // A module that does not load is told in the engine's log too (the session log and the status
  // bar show its lines), for a person who started the program from the desktop.
  const std::string engineLog = readFile(work / "engine_log.txt");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.named);
    const std::vector<std::string> lines = linesWith(outcome.errors, row.named);
    ASSERT_EQ(lines.size(), 1u) << outcome.errors;
    EXPECT_THAT(lines.front(), ::testing::StartsWith("runkanvo: " + row.named));
    EXPECT_THAT(lines.front(), HasSubstr(row.reason));
    if (row.named.starts_with("application folder")) continue;
    const std::vector<std::string> logged = linesWith(engineLog, row.named);
    ASSERT_EQ(logged.size(), 1u) << engineLog;
    EXPECT_THAT(logged.front(), HasSubstr(row.reason));
  }
  EXPECT_THAT(outcome.errors, Not(HasSubstr("README")));
  EXPECT_THAT(outcome.errors, Not(HasSubstr("d-tally.so")));
  EXPECT_THAT(applicationsBegun(clientLog()), ::testing::ElementsAre("untitled", "tallyApp"));
}

TEST_F(ModuleLoading, TheModuleUsesTheProgramsStateInsteadOfACopy) {
  // The objects every application shares, and the kit's code behind them: the module names
  // them and the program holds them, exported for the module's references.
  const std::string program = dynamicSymbols(KANVO_RUNKANVO, "--defined-only");
  const std::string moduleNeeds = dynamicSymbols(builtModule("tallyApp"), "--undefined-only");
  const std::string moduleHolds = dynamicSymbols(builtModule("tallyApp"), "--defined-only");
  for (const char* symbol :
       {"theAdmin", "clientLog", "queueLog", "traceQueues", "_ZN4ApplC1ERK6String",
        "_ZN3SubC1ERK6StringPFvS2_E", "_ZN4Appl11sendRequestERK6Stringb", "_Z9addResultRK6String",
        "_Z12queryResultsRK6String"}) {
    SCOPED_TRACE(symbol);
    const std::string listed = std::string(" ") + symbol + "\n";
    EXPECT_THAT(program, HasSubstr(listed));
    EXPECT_THAT(moduleNeeds, HasSubstr(listed));
    EXPECT_THAT(moduleHolds, Not(HasSubstr(listed)));
  }
}

TEST_F(ModuleLoading, TheProgramExportsTheKitAndNothingElseOfItsOwn) {
  // Demangled: what the installed headers declare, the standard library's own instantiations,
  // and the linker's markers. No player, canvas, dialog framework or help viewer.
  const std::regex kit("(String|WordCursor|ElemB|LogFile|VX|VR|V3|Appl|Sub|ApplAdmin|"
                       "QueueLogEnd)::.*|"
                       "KVIfc::[A-HJ-Z~].*|(typeinfo|typeinfo name|vtable) for ElemB|"
                       "operator\\+\\((String const&, char const\\*|char const\\*, "
                       "String const&|String const&, String const&)\\)|"
                       "(unitVector|onResponses|onManager|addResult|queryResults|loadImage|"
                       "postPoint|openScript|saveScript)\\(.*\\)|"
                       "applBeingRegistered|theAdmin|queueLog|traceQueues|clientLog|scriptHeader");
  const std::regex outside("(.* )?std::.*|__bss_start|_edata|_end|__libc_single_threaded@.*");
  // The program's own names, which no build may export.
  const std::regex programs(".*(kanvo::|CRunKanvoDlg|KVIfc::Impl).*");
  const Subprocess::Outcome listed = Subprocess::run(
      {"/usr/bin/nm", "-DC", "--defined-only", KANVO_RUNKANVO}, fs::current_path().string());
  ASSERT_EQ(listed.exitCode, 0) << listed.errors;
  std::istringstream lines(listed.output);
  int kitSymbols = 0;
  for (std::string line; std::getline(lines, line);) {
    // "ADDRESS TYPE NAME"
    const std::string name = line.substr(std::min(line.size(), size_t{19}));
    EXPECT_FALSE(std::regex_match(name, programs)) << "exported: " << name;
    if (std::regex_match(name, kit)) {
      ++kitSymbols;
      continue;
    }
    // A sanitizer build's runtime exports its interceptors and hooks besides.
    if (!KANVO_SANITIZED) {
      EXPECT_TRUE(std::regex_match(name, outside)) << "exported: " << name;
    }
  }
  EXPECT_GT(kitSymbols, 40);
}

TEST_F(ModuleLoading, TheProgramHoldsTheWholeKitAlsoWhatNoBuiltInApplicationUses) {
  // Every function the installed headers declare must be there for a module to call; these are
  // the ones most likely to be dropped if the program linked only what it uses itself.
  const std::string program = dynamicSymbols(KANVO_RUNKANVO, "--defined-only");
  for (const char* symbol :
       {"_Z10unitVectorRK2VR", "_ZNK6String9splitPathEb", "_ZNK6String14splitExtensionEb",
        "_ZNK6String8enclosedEcc", "_Z10saveScriptRK6String", "_Z10openScriptRK6String",
        "_Z9loadImageRK6String", "_Z9postPointRK2VXf"}) {
    SCOPED_TRACE(symbol);
    EXPECT_THAT(program, HasSubstr(std::string(" ") + symbol + "\n"));
  }
}

// A module whose response methods have no application of its own adds them to no application,
// also when it is the first module loaded, right after the built-in applications.
TEST_F(ModuleLoading, AModuleOfMethodsOnlyLoadedFirstAddsThemToNoApplication) {
  const fs::path folder =
      moduleFolder("apps", {{"strayMethods", "a-stray.so"}, {"pairApp", "b-pair.so"}});
  // pairFirst turns the queue trace on; tessApp, the last built-in application, answers "ping"
  // only if the stray method joined it.
  const fs::path events =
      writeEvents("select 6\nrespond ping x\nselect 5\nrespond ping x\nclose\n");
  const Subprocess::Outcome outcome = run({"--apps", folder.string(), "--events", events.string()});
  expectExit(outcome, 0);
  const std::string log = clientLog();
  EXPECT_EQ(linesWith(log, "'pong from pairFirst'").size(), 1u) << log;
  EXPECT_THAT(log, Not(HasSubstr("a stray method ran")));
}

// Modules load in the order of their file names, whatever order the file system lists them in.
TEST_F(ModuleLoading, ModulesLoadInFileNameOrderWhateverTheFolderListingSays) {
  // Names in pairs until the file system lists a pair against name order; such a pair shows
  // that the order is the program's own.
  fs::path folder;
  for (int attempt = 0; attempt < 64 && folder.empty(); ++attempt) {
    const std::string first = "m" + std::to_string(attempt) + "a.so";
    const std::string second = "m" + std::to_string(attempt) + "b.so";
    const fs::path candidate =
        moduleFolder("order" + std::to_string(attempt), {{"pairApp", first}, {"tallyApp", second}});
    std::vector<std::string> listed;
    for (const fs::directory_entry& entry : fs::directory_iterator(candidate))
      listed.push_back(entry.path().filename().string());
    if (listed == std::vector<std::string>{second, first}) folder = candidate;
  }
  if (folder.empty()) GTEST_SKIP() << "this file system lists every pair in name order";
  const fs::path events = writeEvents("select 6\nselect 7\nselect 8\nclose\n");
  const Subprocess::Outcome outcome = run({"--apps", folder.string(), "--events", events.string()});
  expectExit(outcome, 0);
  EXPECT_THAT(applicationsBegun(clientLog()),
              ::testing::ElementsAre("untitled", "pairFirst", "pairSecond", "tallyApp"));
}

TEST_F(ModuleLoading, AModuleWhoseLoadingEndsTheProgramIsNamed) {
  const struct {
    const char* module;
    std::string why;
    int exitCode;
    int signal;
  } rows[] = {
      {"throwingInit", "a static constructor threw: the settings file is missing", -1, SIGABRT},
      {"exitingInit", "it called exit()", 3, 0},
      {"abortingInit", "it called abort()", -1, SIGABRT},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.module);
    const fs::path folder = moduleFolder(row.module, {{row.module, "faulty.so"}});
    const fs::path events = writeEvents("close\n");
    const Subprocess::Outcome outcome =
        run({"--apps", folder.string(), "--events", events.string()});
    EXPECT_FALSE(outcome.killed);
    EXPECT_EQ(outcome.exitCode, row.exitCode);
    EXPECT_EQ(outcome.signal, row.signal);
    const std::vector<std::string> lines = linesWith(outcome.errors, "runkanvo: ");
    ASSERT_EQ(lines.size(), 1u) << outcome.errors;
    EXPECT_EQ(lines.front(), "runkanvo: application module " + (folder / "faulty.so").string() +
                                 " ended the program while loading: " + row.why);
  }
}

TEST_F(ModuleLoading, AMethodThatThrowsEndsItsPassAndTheProgramRunsOn) {
  const fs::path folder = moduleFolder("apps", {{"throwingMethod", "throwing.so"}});
  const fs::path events = writeEvents("select 6\n"
                                      "respond at x answer y\n"
                                      "respond answer z\n"
                                      "close\n");
  const Subprocess::Outcome outcome = run({"--apps", folder.string(), "--events", events.string()});
  expectExit(outcome, 0);
  const std::string failure = "method 'at' of application 'throwingApp' failed: vector::";
  EXPECT_EQ(linesWith(outcome.errors, "runkanvo: " + failure).size(), 1u) << outcome.errors;
  EXPECT_EQ(linesWith(readFile(work / "engine_log.txt"), "Error: " + failure).size(), 1u);
  // The failed pass shows the failure among its results; the line behind it waited for a pass
  // of its own, and the program went on to the next event.
  const std::string log = clientLog();
  EXPECT_THAT(log, HasSubstr("Queue of type: response\n\t'at'\n\t'x'\n"
                             "Queue of type: result\n\t'Error: " +
                             failure));
  EXPECT_THAT(log, HasSubstr("\t'throwingApp answers y'\n"));
  EXPECT_THAT(log, HasSubstr("\t'throwingApp answers z'\n"));
  EXPECT_THAT(log, HasSubstr("Application administrator now destroyed"));
}

TEST_F(ModuleLoading, NamesTakenAlreadyAreToldAndRecordingsKeepTheEntryByItsPlace) {
  const fs::path folder = moduleFolder("apps", {{"takenNames", "taken.so"}});
  const fs::path events = writeEvents("select 6\n"
                                      "record module-myApp.events\n"
                                      "record stop\n"
                                      "select 7\n"
                                      "record module-untitled.events\n"
                                      "record stop\n"
                                      "close\n");
  const Subprocess::Outcome outcome = run({"--apps", folder.string(), "--events", events.string()});
  expectExit(outcome, 0);
  const std::string named = "runkanvo: application module " + (folder / "taken.so").string();
  EXPECT_THAT(linesWith(outcome.errors, named),
              ::testing::ElementsAre(
                  named + ": the name 'myApp' is taken already (entry 1 of the application "
                          "box); this one is entry 6",
                  named + ": the name 'untitled' is taken already (the title of no "
                          "application); this one is entry 7"));

  const struct {
    const char* recording;
    const char* firstLine;
  } rows[] = {{"module-myApp.events", "select 6"}, {"module-untitled.events", "select 7"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.recording);
    std::istringstream lines(readFile(work / row.recording));
    std::string first;
    std::getline(lines, first);
    EXPECT_EQ(first, row.firstLine);
  }
  // Played again, the recording chooses the module's myApp, not the built-in one.
  const Subprocess::Outcome replay =
      run({"--apps", folder.string(), "--events", (work / "module-myApp.events").string()});
  expectExit(replay, 0);
  EXPECT_THAT(clientLog(), HasSubstr("\t'the module's myApp begins'\n"));
}

// A module file cut short, wherever the cut falls in its segments, is refused before the
// dynamic loader maps it (a page past the end of a mapped file faults when touched), at start-up
// and at a reload alike, and the program runs on.
TEST_F(ModuleLoading, AModuleFileCutShortIsRefusedAndTheProgramRunsOn) {
  const std::string whole = readFile(builtModule("tallyApp"));
  ASSERT_EQ(whole[EI_CLASS], ELFCLASS64);
  const std::size_t end = segmentsEnd(whole);
  ASSERT_GT(end, 4096u);
  const struct {
    const char* where;
    std::size_t size;
    const char* reason;
  } rows[] = {
      {.where = "in the ELF header", .size = 40, .reason = "its ELF header needs 64 bytes"},
      {.where = "in the program headers", .size = 100, .reason = "its program header table"},
      {.where = "in the first segment", .size = 1000, .reason = "segment 1 needs"},
      {.where = "half-way", .size = end / 2, .reason = "needs"},
      {.where = "one byte before the segments end", .size = end - 1, .reason = "needs"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.where);
    const fs::path folder = moduleFolder(std::string("cut") + std::to_string(row.size),
                                         {{"renamer", "b-renamer.so"}, {"tallyApp", "c-tally.so"}});
    writeFile(folder / "a-cut.so", whole.substr(0, row.size));
    writeFile(top / "cut.so", whole.substr(0, row.size));
    // Cut at the start; then the renamer (entry 6) puts the cut file over the tally module,
    // and the reload refuses it too.
    const fs::path events =
        writeEvents("select 6\nrespond swap \"" + (top / "cut.so").string() + " " +
                    (folder / "c-tally.so").string() + "\"\nreload\nselect 6\nclose\n");
    const Subprocess::Outcome outcome =
        run({"--apps", folder.string(), "--events", events.string()});
    expectExit(outcome, 0);
    for (const char* file : {"a-cut.so", "c-tally.so"}) {
      const std::vector<std::string> lines = linesWith(outcome.errors, file);
      ASSERT_EQ(lines.size(), 1u) << outcome.errors;
      EXPECT_EQ(lines.front().rfind("runkanvo: application module " + (folder / file).string() +
                                        " not loaded: it is cut short (",
                                    0),
                0u)
          << lines.front();
      EXPECT_THAT(lines.front(), HasSubstr(row.reason));
      EXPECT_THAT(lines.front(), HasSubstr("the file has " + std::to_string(row.size) + ")"));
    }
    EXPECT_THAT(applicationsBegun(clientLog()),
                ::testing::ElementsAre("untitled", "renamer", "renamer"));
  }
}
