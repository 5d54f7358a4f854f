// Modules reloaded while the program runs: a module file replaced by a new build (renamed over
// the old one, as a rebuild does) is unloaded and loaded again by the player's "reload" line
// or, with --watch, by itself; its applications come back in their places with the new code
// and fresh static state, and the current one is chosen again. Modules whose files did not
// change stay as they are.
#include "tests/kit/KitFixture.h"

#include "tests/support/FileText.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <csignal>

#include <sstream>

using namespace kanvo;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

namespace {

class ModuleReload : public KitFixture {
protected:
  ModuleReload() {
    // reloadApp (entry 6, with reloadSecond1 at 7) sorts before tallyApp (8); version 2 waits
    // beside the folder.
    folder = moduleFolder("apps", {{"reloadAppV1", "reloadApp.so"}, {"tallyApp", "z-tally.so"}});
    fs::copy_file(builtModule("reloadAppV2"), top / "next.so");
  }

  /// The event that renames version 2 over the loaded module.
  [[nodiscard]] std::string swapEvent() const {
    return "respond swap \"" + (top / "next.so").string() + " " +
           (folder / "reloadApp.so").string() + "\"\n";
  }

  /// What both ways of reloading leave in the client log: version 1 counted twice, version 2
  /// chosen again with its init, counting from one, and listed in the box from the old places
  /// on, before the module that follows.
  static std::vector<std::string> expectedSession() {
    return {"begins untitled",
            "begins reloadApp",
            "reloadApp init, version 1",
            "reloadApp version 1 count 1",
            "reloadApp version 1 count 2",
            "begins reloadApp",
            "reloadApp init, version 2",
            "reloadApp version 2 count 1",
            "begins reloadThird",
            "begins tallyApp"};
  }

  /// Events after the reload: count once, choose the box's entries 8 and 9, which the box has
  /// only when it lists version 2's applications.
  static constexpr const char* afterReload = "respond count\nselect 8\nselect 9\nclose\n";

  fs::path folder;
};

} // namespace

TEST_F(ModuleReload, TheReloadLineLoadsAChangedModuleAgainInItsPlaces) {
  const fs::path events =
      writeEvents("select 6\nrespond count\nreload\nrespond count\nrecord session.events\n" +
                  swapEvent() + "reload\nrecord stop\n" + afterReload);
  const Subprocess::Outcome outcome = run({"--apps", folder.string(), "--events", events.string()});
  expectExit(outcome, 0);
  EXPECT_EQ(begunAndResults(clientLog()), expectedSession());
  const std::string engineLog = readFile(work / "engine_log.txt");
  // The first reload found nothing changed and chose nothing again; the second reloaded only
  // the module that changed.
  EXPECT_THAT(engineLog, HasSubstr("No application module changed\n"));
  EXPECT_THAT(engineLog, HasSubstr("Application module reloadApp.so reloaded\n"));
  EXPECT_THAT(engineLog, Not(HasSubstr("z-tally.so reloaded")));
  // The recording replays the reload where the person asked for it.
  EXPECT_THAT(readFile(work / "session.events"), HasSubstr("\nreload\n"));
}

// The dynamic symbols of \p module bound as unique (g++'s STB_GNU_UNIQUE), one a line.
std::string uniqueSymbols(const fs::path& module) {
  const Subprocess::Outcome listed = Subprocess::run(
      {"/usr/bin/readelf", "--dyn-syms", "-W", module.string()}, fs::current_path().string());
  EXPECT_EQ(listed.exitCode, 0) << listed.errors;
  std::string unique;
  std::istringstream lines(listed.output);
  for (std::string line; std::getline(lines, line);)
    if (line.find(" UNIQUE ") != std::string::npos) unique += line + "\n";
  return unique;
}

// A library with a unique symbol is never unloaded, and opening its file's name again hands
// back the old one. The kit builds modules without such symbols; a module built with them all
// the same (as g++ does unless told not to) must reload with its new code too, and the engine
// log says "reloaded" only when it did.
TEST_F(ModuleReload, ANewVersionRunsWhateverTheCompilerMadeOfTheOldOne) {
#if defined(__GNUC__) && !defined(__clang__)
  constexpr bool gnuBuild = true;
#else
  constexpr bool gnuBuild = false;
#endif
  const struct {
    const char* built;
    bool unique;
  } rows[] = {{.built = "reloadApp", .unique = false},
              {.built = "uniqueReload", .unique = gnuBuild}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.built);
    const std::string first = std::string(row.built) + "V1", second = std::string(row.built) + "V2";
    EXPECT_EQ(uniqueSymbols(builtModule(first)).empty(), !row.unique);
    fs::copy_file(builtModule(first), folder / "reloadApp.so",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(builtModule(second), top / "next.so", fs::copy_options::overwrite_existing);
    const fs::path events = writeEvents("select 6\nrespond count\nrespond count\n" + swapEvent() +
                                        "reload\n" + afterReload);
    const Subprocess::Outcome outcome =
        run({"--apps", folder.string(), "--events", events.string()});
    expectExit(outcome, 0);
    EXPECT_THAT(outcome.errors, Not(HasSubstr("registers no application")));
    EXPECT_EQ(begunAndResults(clientLog()), expectedSession());
    EXPECT_THAT(readFile(work / "engine_log.txt"),
                HasSubstr("Application module reloadApp.so reloaded\n"));
  }
}

TEST_F(ModuleReload, WithWatchAReplacedModuleFileIsReloadedByItself) {
  const fs::path events =
      writeEvents("select 6\nrespond count\nrespond count\n" + swapEvent() + afterReload);
  const Subprocess::Outcome outcome =
      run({"--apps", folder.string(), "--watch", "--events", events.string()});
  expectExit(outcome, 0);
  EXPECT_EQ(begunAndResults(clientLog()), expectedSession());
}

TEST_F(ModuleReload, WithoutWatchAReplacedModuleStaysAsLoaded) {
  const fs::path events = writeEvents("select 6\nrespond count\nrespond count\n" + swapEvent() +
                                      "respond count\nselect 8\nclose\n");
  const Subprocess::Outcome outcome = run({"--apps", folder.string(), "--events", events.string()});
  expectExit(outcome, 0);
  EXPECT_THAT(begunAndResults(clientLog()),
              ElementsAre("begins untitled", "begins reloadApp", "reloadApp init, version 1",
                          "reloadApp version 1 count 1", "reloadApp version 1 count 2",
                          "reloadApp version 1 count 3", "begins tallyApp"));
}

// A rebuild that cannot be loaded takes the module's applications away (the current one with
// them) and says why; the next good one brings them back in their old places.
TEST_F(ModuleReload, ABrokenRebuildTakesItsApplicationsAwayUntilAGoodOneComesBack) {
  // The renamer (entry 8) swaps in the good build while the module is away.
  fs::copy_file(builtModule("renamer"), folder / "y-renamer.so");
  fs::copy_file(builtModule("missingSymbol"), top / "broken.so");
  const std::string breakIt = "respond swap \"" + (top / "broken.so").string() + " " +
                              (folder / "reloadApp.so").string() + "\"\n";
  const fs::path events = writeEvents("select 6\n" + breakIt + "reload\nselect 6\n" + swapEvent() +
                                      "reload\nselect 6\nselect 9\nclose\n");
  const Subprocess::Outcome outcome = run({"--apps", folder.string(), "--events", events.string()});
  expectExit(outcome, 0);
  EXPECT_THAT(outcome.errors,
              HasSubstr("runkanvo: application module " + (folder / "reloadApp.so").string() +
                        " not loaded: undefined symbol: partOfAnotherProgram"));
  // The canvas's logs say it too, where a person sees that the application left the box.
  EXPECT_THAT(readFile(work / "engine_log.txt"),
              HasSubstr("application module " + (folder / "reloadApp.so").string() +
                        " not loaded: undefined symbol: partOfAnotherProgram"));
  // Without the module, entry 6 is the renamer; with the good build back, the module's own
  // first application, and the renamer follows the module's three.
  EXPECT_THAT(begunAndResults(clientLog()),
              ElementsAre("begins untitled", "begins reloadApp", "reloadApp init, version 1",
                          "begins untitled", "begins renamer", "begins reloadApp",
                          "reloadApp init, version 2", "begins renamer"));
}

TEST_F(ModuleReload, AProgramWithoutModulesHasNothingToReload) {
  const fs::path events = writeEvents("reload\nclose\n");
  const Subprocess::Outcome outcome = run({"--events", events.string()});
  EXPECT_NE(outcome.exitCode, 0);
  EXPECT_THAT(outcome.errors, HasSubstr("line 1: the canvas has no \"Reload modules\""));
}

// A named pipe put in a module's place is refused at the reload as at the start, instead of
// holding the program in the loader for good.
TEST_F(ModuleReload, APipePutInAModulesPlaceIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo((top / "pipe.so").c_str(), 0600), 0);
  const fs::path events =
      writeEvents("select 6\nrespond swap \"" + (top / "pipe.so").string() + " " +
                  (folder / "reloadApp.so").string() + "\"\nreload\nselect 6\nclose\n");
  const Subprocess::Outcome outcome = run({"--apps", folder.string(), "--events", events.string()});
  expectExit(outcome, 0);
  EXPECT_THAT(outcome.errors,
              HasSubstr("runkanvo: application module " + (folder / "reloadApp.so").string() +
                        " not loaded: not a regular file"));
  EXPECT_THAT(begunAndResults(clientLog()),
              ElementsAre("begins untitled", "begins reloadApp", "reloadApp init, version 1",
                          "begins untitled", "begins tallyApp"));
}

// cp writes a new build into the loaded module's own file. The program runs from a copy of its
// own, so the bytes changing under it harm nothing, and the reload brings in the new version.
TEST_F(ModuleReload, AModuleWrittenOverInPlaceReloadsWithItsNewCode) {
  // The renamer (entry 8) writes version 2 into the module's file while another application is
  // current.
  fs::copy_file(builtModule("renamer"), folder / "y-renamer.so");
  const fs::path module = folder / "reloadApp.so";
  struct stat before {};
  ASSERT_EQ(::stat(module.c_str(), &before), 0);
  const fs::path events = writeEvents("select 6\nrespond count\nselect 8\nrespond copy \"" +
                                      (top / "next.so").string() + " " + module.string() +
                                      "\"\nreload\nselect 6\nrespond count\nclose\n");
  const Subprocess::Outcome outcome = run({"--apps", folder.string(), "--events", events.string()});
  expectExit(outcome, 0);
  struct stat after {};
  ASSERT_EQ(::stat(module.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced, not written in place";
  EXPECT_THAT(begunAndResults(clientLog()),
              ElementsAre("begins untitled", "begins reloadApp", "reloadApp init, version 1",
                          "reloadApp version 1 count 1", "begins renamer", "begins reloadApp",
                          "reloadApp init, version 2", "reloadApp version 2 count 1"));
}

// A file that did not load when the program started is kept in mind: once a good build is
// renamed over it, the reload loads it, its applications where its file name puts them.
TEST_F(ModuleReload, AModuleThatFailedAtItsFirstLoadLoadsWhenAGoodBuildReplacesIt) {
  const fs::path failing =
      moduleFolder("failing", {{"missingSymbol", "reloadApp.so"}, {"renamer", "y-renamer.so"}});
  const fs::path events =
      writeEvents("select 6\nrespond swap \"" + (top / "next.so").string() + " " +
                  (failing / "reloadApp.so").string() + "\"\nreload\nselect 6\nselect 9\nclose\n");
  const Subprocess::Outcome outcome =
      run({"--apps", failing.string(), "--events", events.string()});
  expectExit(outcome, 0);
  EXPECT_THAT(outcome.errors, HasSubstr("reloadApp.so not loaded: undefined symbol"));
  EXPECT_THAT(begunAndResults(clientLog()),
              ElementsAre("begins untitled", "begins renamer", "begins reloadApp",
                          "reloadApp init, version 2", "begins renamer"));
  EXPECT_THAT(readFile(work / "engine_log.txt"),
              HasSubstr("Application module reloadApp.so reloaded\n"));
}

// A static destructor that ends the program while its module is unloaded for a reload is named
// as a static constructor is at loading.
TEST_F(ModuleReload, AModuleWhoseUnloadingEndsTheProgramIsNamed) {
  const struct {
    const char* module;
    std::string why;
    int signal;
  } rows[] = {
      {.module = "throwingEnd",
       .why = "a static destructor threw: the cache could not be written",
       .signal = SIGABRT},
      {.module = "crashingEnd", .why = "it crashed (segmentation fault)", .signal = SIGSEGV},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.module);
    const fs::path faulty =
        moduleFolder(row.module, {{row.module, "a-faulty.so"}, {"renamer", "y-renamer.so"}});
    const fs::path events =
        writeEvents("select 7\nrespond swap \"" + (top / "next.so").string() + " " +
                    (faulty / "a-faulty.so").string() + "\"\nreload\nclose\n");
    fs::copy_file(builtModule("reloadAppV2"), top / "next.so",
                  fs::copy_options::overwrite_existing);
    const Subprocess::Outcome outcome =
        run({"--apps", faulty.string(), "--events", events.string()});
    EXPECT_FALSE(outcome.killed);
    EXPECT_EQ(outcome.signal, row.signal) << outcome.errors;
    EXPECT_THAT(outcome.errors,
                HasSubstr("runkanvo: application module " + (faulty / "a-faulty.so").string() +
                          " ended the program while unloading: " + row.why + "\n"));
  }
}
