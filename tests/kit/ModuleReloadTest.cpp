// Modules reloaded while the program runs: a module file replaced by a new build (renamed over
// the old one, as a rebuild does) is unloaded and loaded again by the player's "reload" line
// or, with --watch, by itself; its applications come back in their places with the new code
// and fresh static state, and the current one is chosen again. Modules whose files did not
// change stay as they are.
#include "tests/kit/KitFixture.h"

#include "tests/support/FileText.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <sstream>

using namespace kanvo;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

namespace {

// The "Application begins" lines and the result lines of a client log, in order.
std::vector<std::string> begunAndResults(const std::string& log) {
  const std::string marker = "------- Application begins: ";
  std::vector<std::string> lines;
  std::istringstream text(log);
  bool inResults = false;
  for (std::string line; std::getline(text, line);) {
    if (line.rfind(marker, 0) == 0) lines.push_back("begins " + line.substr(marker.size()));
    if (line.rfind("Queue of type: ", 0) == 0) inResults = line == "Queue of type: result";
    if (inResults && line.rfind("\t'", 0) == 0) lines.push_back(line.substr(2, line.size() - 3));
  }
  return lines;
}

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
