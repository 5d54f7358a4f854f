/*
 * Runs a program without a display in a work folder inside the test's scratch directory, and reads
 * back what it wrote there. A test writes an event script, hands its path to the run, checks how
 * the program ended and then reads the client log, which the run leaves in that same folder. Runs
 * within one test share the work folder. The helpers that filter a log work on plain text and need
 * no run of their own.
 */
#include "tests/kit/KitFixture.h"

#include "tests/support/FileText.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

namespace kanvo {

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

KitFixture::KitFixture() : scratch(ScratchDirectory::labelForCurrentTest("kit")) {
  work = top / "work";
  fs::create_directory(work);
}

// The extra failure is added only to a test that has already failed, so it never turns a passing
// one red; it just tells where to look.
KitFixture::~KitFixture() {
  if (!HasFailure()) return;
  scratch.keep();
  ADD_FAILURE() << "the run's files are kept in " << top;
}

// The name is fixed, so a second call in one test replaces the first script: run the program
// before writing the next one.
fs::path KitFixture::writeEvents(const std::string& events) const {
  const fs::path file = work / "run.events";
  writeFile(file, events);
  return file;
}

Subprocess::Outcome KitFixture::run(const std::string& program,
                                    const std::vector<std::string>& arguments,
                                    const std::map<std::string, std::string>& environment) const {
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::map<std::string, std::string> all = {{"QT_QPA_PLATFORM", "offscreen"}};
  // Assignment lets the caller's value win, even over the offscreen platform set above.
  for (const auto& [name, value] : environment) all[name] = value;
  return Subprocess::run(argv, work.string(), all);
}

fs::path
KitFixture::moduleFolder(const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& modules) const {
  const fs::path folder = top / name;
  fs::create_directories(folder);
  // copy_file throws if the target exists, so the file names within one folder must differ.
  for (const auto& [module, file] : modules) fs::copy_file(builtModule(module), folder / file);
  return folder;
}

fs::path KitFixture::builtModule(const std::string& name) {
  return fs::path(KANVO_MODULE_DIR) / (name + ".so");
}

std::string KitFixture::clientLog() const { return readFile(work / "client_log.txt"); }

std::vector<std::string> KitFixture::linesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.find(part) != std::string::npos) found.push_back(line);
  return found;
}

// Keeps the order of the log, so a test can tell which application gave which result.
std::vector<std::string> KitFixture::begunAndResults(const std::string& log) {
  const std::string marker = "------- Application begins: ";
  std::vector<std::string> lines;
  std::istringstream text(log);
  bool inResults = false;
  for (std::string line; std::getline(text, line);) {
    if (line.rfind(marker, 0) == 0) lines.push_back("begins " + line.substr(marker.size()));
    if (line.rfind("Queue of type: ", 0) == 0) inResults = line == "Queue of type: result";
    // Drops the tab and both quotes: "\t'2 dots'" has 9 characters, and the 6 from index 2 are "2
    // dots".
    if (inResults && line.rfind("\t'", 0) == 0) lines.push_back(line.substr(2, line.size() - 3));
  }
  return lines;
}

void KitFixture::playEveryDemonstration(const std::string& program) const {
  // openApp's file dialog picks a script in another folder and leaves that folder current, as
  // the dialog does for a person; the demonstrations chosen afterwards, myApp once more among
  // them, still open their own files.
  const fs::path elsewhere = top / "elsewhere";
  fs::create_directory(elsewhere);
  const fs::path chosen = elsewhere / "other.kvs";
  writeFile(chosen, "Kanvo script file\noscar pos 3j4;\n");
  const fs::path events = top / "demonstrations.events";
  writeFile(events, "select 1\nanswer " + chosen.string() +
                        "\nselect 2\nselect 3\nselect 4\nselect 5\nselect 1\nclose\n");

  const Subprocess::Outcome outcome = run(program, {"--events", events.string()});
  expectExit(outcome, 0);
  EXPECT_THAT(outcome.errors, Not(HasSubstr("message box:")));
  EXPECT_THAT(outcome.errors, Not(HasSubstr("was not found")));
  const std::string log = clientLog();
  // If openApp never began, find gives npos: this part becomes the whole log and the next two are
  // empty, so the checks on them fail instead of substr throwing.
  const std::string before = log.substr(0, log.find("Application begins: openApp"));
  const std::string after = log.substr(std::min(log.size(), before.size()));
  // The search starts where openApp begins, so it finds myApp's later start and not its first.
  const std::string last = after.substr(std::min(after.size(), after.find("begins: myApp")));
  const struct {
    const char* what;
    std::string text;
    const std::string& in;
  } rows[] = {
      {"myApp's script", "Kanvo Script file 'myApp.kvs' opened\n", before},
      {"the chosen script", "Kanvo Script file '" + chosen.string() + "' opened\n", after},
      {"splineApp's script", "Kanvo Script file 'splineApp.kvs' opened\n", after},
      {"tessApp's script", "Kanvo Script file 'tessApp.kvs' opened\n", after},
      {"myApp's script once more", "Kanvo Script file 'myApp.kvs' opened\n", last},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_THAT(row.in, HasSubstr(row.text));
  }
  // slinkApp's image: the engine answers a failed load with an error result, which the trace
  // of its pass shows.
  EXPECT_THAT(after, HasSubstr("------- Application begins: slinkApp\n"));
  EXPECT_THAT(log, Not(HasSubstr("cannot load image")));
  // The logs opened in the folder the program started in, before the dialog moved away.
  EXPECT_FALSE(fs::exists(elsewhere / "client_log.txt"));
}

void KitFixture::expectExit(const Subprocess::Outcome& run, int status) {
  // A run ended by a signal is checked apart from the exit code, and all three checks are made
  // even when one fails.
  EXPECT_FALSE(run.killed) << "the program did not end";
  EXPECT_EQ(run.signal, 0) << run.errors;
  EXPECT_EQ(run.exitCode, status) << run.errors;
}

} // namespace kanvo
