// The kit as it is installed: the build goes into a scratch prefix, the example application is
// copied from the installed guides, configured and built against that prefix alone, and run in
// the installed program, which finds its help files among its installed data.
#include "tests/kit/KitFixture.h"

#include "tests/support/FileText.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace kanvo;

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

namespace {

// One install for the whole suite: it is the slow step, and every test only reads it.
class InstalledKit : public KitFixture {
protected:
  static void SetUpTestSuite() {
    installation.emplace("kit_install");
    const Subprocess::Outcome installed =
        Subprocess::run({KANVO_CMAKE, "--install", KANVO_BUILD_DIR, "--prefix", prefix().string()},
                        installation->path().string());
    installLog = installed.output + installed.errors;
    installStatus = installed.exitCode;
  }
  static void TearDownTestSuite() { installation.reset(); }

  void SetUp() override { ASSERT_EQ(installStatus, 0) << installLog; }

  static fs::path prefix() { return installation->path() / "prefix"; }
  static std::string installedProgram() { return (prefix() / "bin" / "runkanvo").string(); }

  /// Runs a step of building the example, which must succeed.
  void step(const std::vector<std::string>& argv, const fs::path& directory) const {
    const Subprocess::Outcome outcome = Subprocess::run(argv, directory.string(), {}, 180);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output << outcome.errors;
  }

  /// Copies the installed example to \p source and builds it in \p build against the prefix.
  void buildExample(const fs::path& source, const fs::path& build) const {
    fs::copy(prefix() / "share" / "doc" / "kanvo" / "examples" / "dotApp", source);
    ASSERT_NO_FATAL_FAILURE(
        step({KANVO_CMAKE, "-S", source.string(), "-B", build.string(),
              "-DCMAKE_PREFIX_PATH=" + prefix().string(),
              "-DCMAKE_CXX_COMPILER=" KANVO_CXX_COMPILER, "-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF"},
             top));
    ASSERT_NO_FATAL_FAILURE(step({KANVO_CMAKE, "--build", build.string()}, top));
  }

  /// Changes the line "'3 dots, closed'" of the recorded session's \p expected log and runs
  /// \p ctest in \p build again: the test fails, showing the difference as a unified diff.
  /// What it showed.
  static std::string failsWithTheDifference(const std::vector<std::string>& ctest,
                                            const fs::path& build, const fs::path& expected) {
    std::string log = readFile(expected);
    const std::size_t closed = log.find("'3 dots, closed'");
    EXPECT_NE(closed, std::string::npos) << log;
    if (closed == std::string::npos) return {};
    log.replace(closed, 16, "'3 dots, shut'");
    writeFile(expected, log);
    const Subprocess::Outcome failed = Subprocess::run(ctest, build.string(), {}, 180);
    EXPECT_NE(failed.exitCode, 0) << failed.output;
    const std::string shown = failed.output + failed.errors;
    EXPECT_THAT(shown, HasSubstr("--- " + expected.string()));
    EXPECT_THAT(shown, HasSubstr("\n-\t'3 dots, shut'\n+\t'3 dots, closed'\n"));
    return shown;
  }

  static inline std::optional<ScratchDirectory> installation;
  static inline std::string installLog;
  static inline int installStatus = -1;
};

} // namespace

TEST_F(InstalledKit, EverythingIsInItsPlace) {
  for (const char* file : {"bin/runkanvo",
                           "include/kanvo/core/String.h",
                           "include/kanvo/core/List.h",
                           "include/kanvo/core/Points.h",
                           "include/kanvo/client/Appl.h",
                           "include/kanvo/client/ApplAdmin.h",
                           "include/kanvo/client/KVIfc.h",
                           "include/kanvo/client/Script.h",
                           "share/kanvo/Kanvo.hlp",
                           "share/kanvo/Kanvo_C.hlp",
                           "share/kanvo/myApp.kvs",
                           "share/kanvo/splineApp.kvs",
                           "share/kanvo/tessApp.kvs",
                           "share/kanvo/Cat3.bmp",
                           "share/doc/kanvo/user-guide.md",
                           "share/doc/kanvo/writing-applications.md",
                           "share/doc/kanvo/examples/dotApp/dotApp.cpp",
                           "lib/cmake/Kanvo/KanvoConfig.cmake",
                           "lib/cmake/Kanvo/KanvoConfigVersion.cmake",
                           "lib/cmake/Kanvo/KanvoTargets.cmake",
                           "lib/cmake/Kanvo/KanvoApplication.cmake",
                           "share/man/man1/runkanvo.1.gz",
                           "share/applications/kanvo.desktop",
                           "share/icons/hicolor/32x32/apps/kanvo.png",
                           "share/icons/hicolor/128x128/apps/kanvo.png",
                           "share/doc/kanvo/copyright",
                           "share/doc/kanvo/changelog.gz",
                           "lib/cmake/Kanvo/KanvoApplicationTest.cmake",
                           "share/doc/kanvo/examples/dotApp/session.events",
                           "share/doc/kanvo/examples/dotApp/session_client_log.txt",
                           "share/doc/kanvo/examples/dotsPy/dotsPy.py",
                           "share/doc/kanvo/examples/dotsPy/CMakeLists.txt",
                           "lib/kanvo/plugins/kanvo-python.so",
                           "lib/kanvo/plugins/kanvo-svg.so"}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(fs::is_regular_file(prefix() / file));
  }
  // Every header the installed ones include is installed too.
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(prefix() / "include" / "kanvo")) {
    if (!entry.is_regular_file()) continue;
    const std::string text = readFile(entry.path());
    for (std::size_t at = text.find("#include \""); at != std::string::npos;
         at = text.find("#include \"", at + 1)) {
      const std::size_t begin = at + 10;
      const std::string included = text.substr(begin, text.find('"', begin) - begin);
      SCOPED_TRACE(entry.path().string() + " includes " + included);
      EXPECT_TRUE(fs::is_regular_file(prefix() / "include" / "kanvo" / included));
    }
  }
}

TEST_F(InstalledKit, TheExampleBuildsAgainstThePrefixAndRunsInTheInstalledProgram) {
  const fs::path source = top / "dotApp";
  const fs::path build = top / "dotApp-build";
  ASSERT_NO_FATAL_FAILURE(buildExample(source, build));
  EXPECT_THAT(readFile(build / "CMakeCache.txt"),
              HasSubstr("Kanvo_DIR:PATH=" + (prefix() / "lib" / "cmake" / "Kanvo").string()));
  ASSERT_TRUE(fs::is_regular_file(build / "dotApp.so"));

  const fs::path events = writeEvents("select 6\n"
                                      "respond pad -30j-20\n"
                                      "respond pad 30j-20\n"
                                      "click pad 0j30\n"
                                      "menu Close\n"
                                      "menu Undo\n"
                                      "close\n");
  const Subprocess::Outcome outcome =
      run(installedProgram(), {"--apps", build.string(), "--events", events.string()});
  expectExit(outcome, 0);
  const std::string log = clientLog();
  EXPECT_THAT(log, HasSubstr("------- Application begins: dotApp\n"));
  EXPECT_THAT(log,
              HasSubstr("\t'pad pos 0j-10, box 90j70, colour palegrey, render solid, det on;'\n"));
  EXPECT_THAT(log, HasSubstr("\t'root menu \"Undo\" \"Close\" \"Clear\";'\n"));
  EXPECT_THAT(log, HasSubstr("\t'No dots: click the pad'\n"));
  // The pad's position, asked of the engine, moves each dot into the canvas's coordinates.
  EXPECT_THAT(log, HasSubstr("\t'path figure -30j-30;'\n"));
  EXPECT_THAT(log, HasSubstr("\t'path figure -30j-30 30j-30;'\n"));
  EXPECT_THAT(log, HasSubstr("\t'2 dots'\n"));
  EXPECT_THAT(log, HasSubstr("\t'3 dots'\n"));
  EXPECT_THAT(log, HasSubstr("\t'3 dots, closed'\n"));
  // Undo after Close: two dots, the path open again.
  const std::size_t closedAt = log.find("'3 dots, closed'");
  ASSERT_NE(closedAt, std::string::npos);
  EXPECT_NE(log.find("\t'path figure -30j-30 30j-30;'\n", closedAt), std::string::npos);
  EXPECT_NE(log.find("\t'2 dots'\n", closedAt), std::string::npos);
}

namespace {

// The blocks of \p language in a Markdown text: the lines between "```cpp" (say) and the next
// "```".
std::vector<std::string> codeBlocks(const std::string& markdown, const std::string& language) {
  std::vector<std::string> blocks;
  std::istringstream lines(markdown);
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    const std::string trimmed = line.substr(std::min(line.size(), line.find_first_not_of(' ')));
    if (!inside && trimmed == "```" + language) {
      inside = true;
      blocks.emplace_back();
    } else if (inside && trimmed == "```") {
      inside = false;
    } else if (inside) {
      blocks.back() += line + "\n";
    }
  }
  return blocks;
}

} // namespace

// Every C++ block of the guide builds as a module against the installed kit, and the first one,
// the guide's first application, draws what can be clicked: the event player clicks only what is
// drawn on the canvas (a run whose click finds nothing ends with a failure).
// The first block traces its passes itself, as the guide tells a newcomer to: the test adds
// nothing to it.
TEST_F(InstalledKit, EveryCppBlockOfTheWritingGuideBuildsAndTheFirstDrawsWhatCanBeClicked) {
  const std::vector<std::string> blocks =
      codeBlocks(readFile(prefix() / "share" / "doc" / "kanvo" / "writing-applications.md"), "cpp");
  ASSERT_FALSE(blocks.empty()) << "the guide's C++ blocks were not found";
  const fs::path source = top / "guide";
  fs::create_directories(source);
  std::string cmake = "cmake_minimum_required(VERSION 3.25)\nproject(guide CXX)\n"
                      "find_package(Kanvo REQUIRED)\n";
  for (std::size_t n = 1; n <= blocks.size(); ++n) {
    const std::string name = "block" + std::to_string(n);
    std::ofstream(source / (name + ".cpp")) << blocks[n - 1];
    cmake += "kanvo_add_application(" + name + " " + name + ".cpp" + ")\nset_target_properties(" +
             name + " PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/" + name + ")\n";
  }
  std::ofstream(source / "CMakeLists.txt") << cmake;
  const fs::path build = top / "guide-build";
  ASSERT_NO_FATAL_FAILURE(
      step({KANVO_CMAKE, "-S", source.string(), "-B", build.string(),
            "-DCMAKE_PREFIX_PATH=" + prefix().string(), "-DCMAKE_CXX_COMPILER=" KANVO_CXX_COMPILER,
            "-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF"},
           top));
  ASSERT_NO_FATAL_FAILURE(step({KANVO_CMAKE, "--build", build.string()}, top));

  const fs::path events = writeEvents("select 6\nclick dot\nclose\n");
  const Subprocess::Outcome outcome =
      run(installedProgram(), {"--apps", (build / "block1").string(), "--events", events.string()});
  expectExit(outcome, 0);
  EXPECT_THAT(clientLog(), HasSubstr("Queue of type: result\n\t'clicked at "));
}

// Every Python block of the guide loads in the installed program as an application of its own,
// with nothing to say on the error stream, and the first one, the guide's first application in
// Python, draws what can be clicked and answers the click. The second (it turns the trace on)
// is chosen first, so that the first one's pass shows in the client log.
TEST_F(InstalledKit, EveryPythonBlockOfTheWritingGuideLoadsAndTheFirstAnswersAClick) {
  const std::vector<std::string> blocks = codeBlocks(
      readFile(prefix() / "share" / "doc" / "kanvo" / "writing-applications.md"), "python");
  ASSERT_GE(blocks.size(), 2u) << "the guide's Python blocks were not found";
  const fs::path folder = top / "guide-python";
  fs::create_directories(folder);
  for (std::size_t n = 1; n <= blocks.size(); ++n)
    writeFile(folder / ("block" + std::to_string(n) + ".py"), blocks[n - 1]);
  std::string events;
  for (std::size_t entry = 7; entry < 6 + blocks.size(); ++entry)
    events += "select " + std::to_string(entry) + "\n";
  const Subprocess::Outcome outcome =
      run(installedProgram(), {"--apps", folder.string(), "--events",
                               writeEvents(events + "select 6\nclick dot\nclose\n").string()});
  expectExit(outcome, 0);
  EXPECT_THAT(outcome.errors, Not(HasSubstr("runkanvo: ")));
  EXPECT_THAT(clientLog(), HasSubstr("Queue of type: result\n\t'clicked at "));
}

TEST_F(InstalledKit, TheExamplesRecordedSessionIsATestThatCatchesAChangedLog) {
  const fs::path source = top / "dotApp";
  const fs::path build = top / "dotApp-build";
  ASSERT_NO_FATAL_FAILURE(buildExample(source, build));
  const std::vector<std::string> ctest = {KANVO_CTEST, "--output-on-failure"};
  const Subprocess::Outcome passed = Subprocess::run(ctest, build.string(), {}, 180);
  ASSERT_EQ(passed.exitCode, 0) << passed.output << passed.errors;
  EXPECT_THAT(passed.output, HasSubstr("dotApp_session"));
  // The session was played in a fresh folder of its own, with the module beside it.
  EXPECT_TRUE(fs::is_regular_file(build / "dotApp_session" / "apps" / "dotApp.so"));
  EXPECT_EQ(readFile(build / "dotApp_session" / "client_log.txt"),
            readFile(source / "session_client_log.txt"));

  // An expectation that no longer holds fails, showing the difference as a unified diff.
  const fs::path expected = source / "session_client_log.txt";
  const std::string shown = failsWithTheDifference(ctest, build, expected);
  // It names the command that takes the new log as the expectation.
  const std::string accept = "\" -E copy \"" +
                             (build / "dotApp_session" / "client_log.txt").string() + "\" \"" +
                             expected.string() + "\"";
  EXPECT_THAT(shown, HasSubstr(accept));
}

// An application that never sets traceQueues leaves a log of "Application begins" lines only:
// a test that compared it would pass whatever the application does, so it fails and says why.
TEST_F(InstalledKit, ARecordedSessionWhoseLogHoldsNoPassFailsSayingSo) {
  const fs::path source = top / "dotApp";
  const fs::path build = top / "dotApp-build";
  ASSERT_NO_FATAL_FAILURE(buildExample(source, build));
  const fs::path expected = source / "session_client_log.txt";
  writeFile(expected, "\n------- Application begins: untitled\n\n------- Application begins: "
                      "dotApp\nApplication administrator now destroyed\n");
  const Subprocess::Outcome failed =
      Subprocess::run({KANVO_CTEST, "--output-on-failure"}, build.string(), {}, 180);
  EXPECT_NE(failed.exitCode, 0) << failed.output;
  const std::string shown = failed.output + failed.errors;
  // CMake wraps the words of a message, but not a line indented as the file's name is.
  EXPECT_THAT(shown, HasSubstr("The expected log holds no pass:"));
  EXPECT_THAT(shown, HasSubstr("\n    " + expected.string() + "\n"));
  EXPECT_THAT(shown, HasSubstr("traceQueues"));
}

// The Python example's project has no language: it configures with no compiler at all (the one
// named does not exist), and its recorded session is a test, green on its own log and red, with
// the difference shown, on a changed one.
TEST_F(InstalledKit, ThePythonExamplesSessionIsATestThatNeedsNoCompiler) {
  const fs::path source = top / "dotsPy";
  const fs::path build = top / "dotsPy-build";
  fs::copy(prefix() / "share" / "doc" / "kanvo" / "examples" / "dotsPy", source);
  ASSERT_NO_FATAL_FAILURE(
      step({KANVO_CMAKE, "-S", source.string(), "-B", build.string(),
            "-DCMAKE_PREFIX_PATH=" + prefix().string(), "-DCMAKE_CXX_COMPILER=/no/such/compiler",
            "-DCMAKE_C_COMPILER=/no/such/compiler", "-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF"},
           top));
  const std::vector<std::string> ctest = {KANVO_CTEST, "--output-on-failure"};
  const Subprocess::Outcome passed = Subprocess::run(ctest, build.string(), {}, 180);
  ASSERT_EQ(passed.exitCode, 0) << passed.output << passed.errors;
  EXPECT_THAT(passed.output, HasSubstr("dotsPy_session"));
  EXPECT_TRUE(fs::is_regular_file(build / "dotsPy_session" / "apps" / "dotsPy.py"));

  failsWithTheDifference(ctest, build, source / "session_client_log.txt");
}

TEST_F(InstalledKit, TheInstalledProgramFindsItsHelpAmongItsData) {
  // The working directory holds no help file. The installed program opens the client
  // manager's help from share/kanvo/; the built one, with no data beside it, says it is missing.
  const fs::path events = writeEvents("help\nclose\n");
  const Subprocess::Outcome installed = run(installedProgram(), {"--events", events.string()});
  expectExit(installed, 0);
  EXPECT_THAT(installed.errors, Not(HasSubstr("help: ")));
  const Subprocess::Outcome built = run({"--events", events.string()});
  expectExit(built, 0);
  EXPECT_THAT(built.errors, HasSubstr("help: The help file \"Kanvo_C.hlp\" was not found"));
}

// The SVG export's writer is a module the installed program opens from its own prefix, on the
// first SVG export only.
TEST_F(InstalledKit, TheInstalledProgramWritesSvgThroughTheModuleOfItsPrefix) {
  const fs::path events = writeEvents("export picture.svg\nclose\n");
  const Subprocess::Outcome installed =
      run(installedProgram(), {"--events", events.string()}, {{"LD_DEBUG", "libs"}});
  expectExit(installed, 0);
  EXPECT_THAT(readFile(work / "picture.svg"), HasSubstr("<svg"));
  const std::string module = (prefix() / "lib" / "kanvo" / "plugins" / "kanvo-svg.so").string();
  EXPECT_THAT(installed.errors, HasSubstr("calling init: " + module));
}

TEST_F(InstalledKit, InAnEmptyFolderEveryDemonstrationFindsItsFilesEvenAfterADialogMovedAway) {
  playEveryDemonstration(installedProgram());
}
