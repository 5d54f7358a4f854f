// Faults met by the whole program: runkanvo is started offscreen in a working directory made
// for the fault, plays an event file, and must end normally with every log line it could
// write. Snapshots taken after the faulty step prove that the run went on past it.
#include "tests/support/FileText.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Subprocess.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace kanvo;

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

class ProgramFault : public ::testing::Test {
protected:
  void SetUp() override {
    // Open to all, so that a run as an ordinary user can reach the working directory inside.
    ASSERT_EQ(chmod(top.c_str(), 0755), 0);
    directory = top / "work";
    fs::create_directory(directory);
  }
  void TearDown() override { chmod(directory.c_str(), 0755); }

  /// Copies demonstration files from demo/ into the working directory.
  void copyDemo(std::initializer_list<const char*> names) {
    for (const char* name : names)
      fs::copy_file(fs::path(KANVO_SOURCE_DIR) / "demo" / name, directory / name);
  }
  /// Plays \p events (one event a line) in the working directory, optionally as nobody.
  Subprocess::Outcome play(const std::string& events, bool asNobody = false) {
    const fs::path file = top / "run.events";
    std::ofstream(file, std::ios::binary) << events;
    std::vector<std::string> argv = {KANVO_RUNKANVO};
    if (asNobody)
      argv.insert(argv.begin(),
                  {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    return Subprocess::run(
        argv, directory.string(),
        {{"KANVO_CANVAS_EVENTS", file.string()}, {"QT_QPA_PLATFORM", "offscreen"}});
  }
  std::string log() const { return readFile(directory / "client_log.txt"); }
  static void expectNormalEnd(const Subprocess::Outcome& run) {
    EXPECT_FALSE(run.killed) << "the program did not end";
    EXPECT_EQ(run.signal, 0) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;
  }

  const ScratchDirectory scratch{"program_faults"};
  const fs::path& top = scratch.path();
  fs::path directory;
};

TEST_F(ProgramFault, MissingDemoFilesAreReportedAndTheRunGoesOn) {
  // No script, no image, no help file in the working directory.
  const std::string shot = (top / "after-help.png").string();
  const Subprocess::Outcome run = play("select 1\nselect 3\nhelp\nsnapshot " + shot + "\nclose\n");

  expectNormalEnd(run);
  EXPECT_THAT(run.errors, HasSubstr("message box: File 'myApp.kvs' is not a Kanvo input file"));
  // Each missing file also says where it was looked for, the working folder first.
  for (const char* file : {"myApp.kvs", "Cat3.bmp"}) {
    SCOPED_TRACE(file);
    EXPECT_THAT(run.errors, HasSubstr(std::string("runkanvo: '") + file + "' was not found in " +
                                      directory.string() + " or "));
  }
  const std::string text = log();
  EXPECT_THAT(text, HasSubstr("------- Application begins: slinkApp\n"));
  EXPECT_THAT(text, HasSubstr("\t'Error: cannot load image 'Cat3.bmp''\n"));
  EXPECT_THAT(text, HasSubstr("Application administrator now destroyed\n"));
  EXPECT_TRUE(fs::exists(shot)) << "the run stopped at the missing help file";
}

TEST_F(ProgramFault, DemoFilesTheUserMayNotReadAreReportedAndTheRunGoesOn) {
  if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv here";
  copyDemo({"myApp.kvs", "Cat3.bmp", "Kanvo_C.hlp"});
  for (const char* name : {"myApp.kvs", "Cat3.bmp", "Kanvo_C.hlp"})
    ASSERT_EQ(chmod((directory / name).c_str(), 0), 0) << name;
  ASSERT_EQ(chmod(directory.c_str(), 0777), 0);
  const std::string shot = (directory / "after-help.png").string();

  const Subprocess::Outcome run =
      play("select 1\nselect 3\nhelp\nsnapshot " + shot + "\nclose\n", true);
  if (run.exitCode != 0 && run.errors.find("setpriv") != std::string::npos)
    GTEST_SKIP() << "setpriv cannot switch users: " << run.errors;

  expectNormalEnd(run);
  EXPECT_THAT(run.errors, HasSubstr("message box: File 'myApp.kvs' is not a Kanvo input file"));
  EXPECT_THAT(log(), HasSubstr("\t'Error: cannot load image 'Cat3.bmp''\n"));
  EXPECT_TRUE(fs::exists(shot)) << "the run stopped at the unreadable help file";
}

TEST_F(ProgramFault, AScriptThatIsNoFileIsRefusedWithAMessage) {
  struct Case {
    const char* label;
    void (*make)(const fs::path& path);
  } cases[] = {
      {"a directory", [](const fs::path& path) { fs::create_directory(path); }},
      {"a 3 GB sparse file",
       [](const fs::path& path) {
         std::ofstream(path, std::ios::binary) << "Kanvo script file\nroot link a;\n";
         fs::resize_file(path, std::uintmax_t{3} << 30);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path script = directory / "myApp.kvs";
    fs::remove_all(script);
    c.make(script);
    const Subprocess::Outcome run = play("select 1\nclose\n");
    expectNormalEnd(run);
    EXPECT_THAT(run.errors, HasSubstr("message box: File 'myApp.kvs' is not a Kanvo input file"))
        << c.label;
    EXPECT_THAT(log(), Not(HasSubstr("opened"))) << c.label;
    EXPECT_THAT(log(), HasSubstr("Application administrator now destroyed\n")) << c.label;
    fs::remove_all(script);
  }
}

// The run goes on after a save that failed, and ends saying that it did not do all it was asked.
TEST_F(ProgramFault, ASaveToAnUnwritablePathIsReportedAndTheNextSaveWorks) {
  copyDemo({"myApp.kvs"});
  const Subprocess::Outcome run = play("answer myApp.kvs\nselect 2\n"
                                       "answer /no/such/folder/out.kvs\nkey s\n"
                                       "answer good.kvs\nkey s\nclose\n");
  EXPECT_FALSE(run.killed);
  EXPECT_EQ(run.signal, 0) << run.errors;
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  EXPECT_THAT(run.errors, HasSubstr("message box: The script could not be saved to "
                                    "'/no/such/folder/out.kvs': No such file or directory; no "
                                    "file was made\n"));
  const std::string text = log();
  EXPECT_THAT(text, Not(HasSubstr("out.kvs")));
  EXPECT_THAT(text, HasSubstr("good.kvs' saved\n"));
  EXPECT_EQ(readFile(directory / "good.kvs").rfind("Kanvo script file\n", 0), 0u);
  EXPECT_FALSE(fs::exists("/no/such/folder/out.kvs"));
}

TEST_F(ProgramFault, GarbageTypedAsARequestIsAnsweredWithAnErrorAndTheNextRequestRuns) {
  // What a keyboard can produce: every printable and control character but the line break and
  // the event file's comment sign, and characters beyond ASCII.
  std::string garbage;
  for (int c = 1; c < 128; ++c)
    if (c != '\n' && c != '\r' && c != '#' && c != '\\') garbage += static_cast<char>(c);
  garbage += "\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e";
  const Subprocess::Outcome run =
      play("select 1\ntype " + garbage + "\napply\ntype oscar pos 3j4\napply\nclose\n");

  expectNormalEnd(run);
  const std::string text = log();
  EXPECT_THAT(text, HasSubstr("\t'" + garbage + ";'\n")) << "the request went out unchanged";
  EXPECT_THAT(text, HasSubstr("\t'Error: "));
  EXPECT_THAT(text, HasSubstr("\t'oscar pos 3j4;'\n"));
  EXPECT_THAT(text, HasSubstr("Application administrator now destroyed\n"));
}

TEST_F(ProgramFault, ALogThatIsADirectoryLeavesTheRunWhole) {
  copyDemo({"myApp.kvs", "Cat3.bmp"});
  fs::create_directory(directory / "client_log.txt");
  const std::string shot = (top / "end.png").string();
  const Subprocess::Outcome run = play("select 1\nselect 3\nsnapshot " + shot + "\nclose\n");

  expectNormalEnd(run);
  EXPECT_TRUE(fs::is_directory(directory / "client_log.txt"));
  EXPECT_THAT(readFile(directory / "engine_log.txt"),
              HasSubstr("Client application begins: slinkApp"));
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(ProgramFault, AReadOnlyWorkingDirectoryForAnOrdinaryUser) {
  if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv here";
  copyDemo({"myApp.kvs", "Cat3.bmp"});
  // Snapshots go to a folder the user may write; the working directory stays read-only.
  const fs::path shots = top / "shots";
  fs::create_directory(shots);
  ASSERT_EQ(chmod(shots.c_str(), 0777), 0);
  ASSERT_EQ(chmod(directory.c_str(), 0555), 0);
  const std::string shot = (shots / "end.png").string();

  const Subprocess::Outcome run = play("select 1\nselect 3\nsnapshot " + shot + "\nclose\n", true);
  if (run.exitCode != 0 && run.errors.find("setpriv") != std::string::npos)
    GTEST_SKIP() << "setpriv cannot switch users: " << run.errors;

  expectNormalEnd(run);
  EXPECT_FALSE(fs::exists(directory / "client_log.txt"));
  EXPECT_THAT(run.errors, Not(HasSubstr("message box:"))) << "the demo script was read";
  EXPECT_TRUE(fs::exists(shot)) << "the run stopped early";
}

// A disk that fills up while a picture is exported: the run says so and fails, and the picture
// that was there is whole. (A full disk used to give a broken file of the limit's size and a
// run that ended as if all was well.)
TEST_F(ProgramFault, AnExportOnAFullDiskFailsTheRunAndKeepsTheOldPicture) {
  copyDemo({"myApp.kvs"});
  writeFile(directory / "old.PNG", "the picture exported before");
  Subprocess::Outcome run;
  {
    const FullDisk full(4096);
    ASSERT_TRUE(full.active());
    run = play("select 1\nexport old.PNG\nclose\n");
  }
  EXPECT_FALSE(run.killed);
  EXPECT_EQ(run.signal, 0) << run.errors;
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  EXPECT_THAT(run.errors, HasSubstr("canvas events: line 2: cannot export the picture to '" +
                                    (directory / "old.PNG").string() +
                                    "': File too large; the file was left as it was\n"));
  EXPECT_EQ(readFile(directory / "old.PNG"), "the picture exported before");
}
