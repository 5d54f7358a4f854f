// A log opens its file with the first text written to it, says once when it cannot, and runs
// on without it.
#include "core/LogFile.h"
#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

using namespace kanvo;

namespace fs = std::filesystem;

namespace {

// Sends std::cerr into `errors` while a test runs, so the one warning a log may give can be
// compared as text. The scratch directory is entered, so the bare file names in the tests land
// there.
class LogFileTest : public ::testing::Test {
protected:
  void SetUp() override { previousErrors = std::cerr.rdbuf(errors.rdbuf()); }
  // The old buffer goes back here, before the fixture is destroyed; otherwise std::cerr would keep
  // pointing into the destroyed `errors`.
  void TearDown() override { std::cerr.rdbuf(previousErrors); }

  ScratchDirectory work{"logfile", ScratchDirectory::Enter::yes};
  std::ostringstream errors;

private:
  std::streambuf* previousErrors = nullptr;
};

} // namespace

TEST_F(LogFileTest, NothingWrittenLeavesNoFile) {
  {
    // The inner scope ends the log before the folder is looked at, so neither the flush nor the
    // destructor may make the file.
    LogFile log("a_log.txt", std::ios::out | std::ios::trunc);
    EXPECT_TRUE(log.is_open()) << "ready for its first line";
    log.flush();
    EXPECT_TRUE(log.good());
  }
  EXPECT_FALSE(fs::exists(work.path() / "a_log.txt"));
  EXPECT_EQ(errors.str(), "");
}

TEST_F(LogFileTest, TheFirstLineMakesTheFileAndEmptiesAnOldOne) {
  writeFile("a_log.txt", "the last run's lines\n");
  // The truncating mode takes effect when the file is opened, which is at the first write and not
  // here, so the old text is still there on the next line.
  LogFile log("a_log.txt", std::ios::out | std::ios::trunc);
  EXPECT_EQ(readFile("a_log.txt"), "the last run's lines\n") << "emptied before it was written";
  log << "first " << 1 << '\n';
  log << "second" << std::endl;
  EXPECT_EQ(readFile("a_log.txt"), "first 1\nsecond\n");
  EXPECT_TRUE(log.good());
}

TEST_F(LogFileTest, TheFileIsMadeInTheWorkingFolderOfTheFirstWrite) {
  LogFile log("a_log.txt", std::ios::out | std::ios::trunc);
  fs::create_directory("later");
  // The name is relative and is resolved at the first write, so a change of folder between
  // construction and that write moves the file.
  fs::current_path("later");
  log << "here" << std::flush;
  fs::current_path(work.path());
  EXPECT_EQ(readFile(work.path() / "later" / "a_log.txt"), "here");
  EXPECT_FALSE(fs::exists(work.path() / "a_log.txt"));
}

TEST_F(LogFileTest, AnUnwritableLogIsOneLineAndTheRestIsDropped) {
  // Folders bearing the logs' names make both opens fail, whatever rights the user running the
  // test has.
  fs::create_directory("a_log.txt");
  fs::create_directory("b_log.txt");
  LogFile first("a_log.txt", std::ios::out | std::ios::trunc);
  LogFile second("b_log.txt", std::ios::out | std::ios::trunc);
  first << "dropped" << std::endl;
  first << "dropped too" << std::endl;
  second << "dropped as well" << std::endl;
  EXPECT_FALSE(first.good());
  EXPECT_FALSE(first.is_open());
  // Three writes fail on two logs, yet the expected text holds a single line, for the first log:
  // neither its second write nor the failure of `second` adds another.
  EXPECT_EQ(errors.str(), "runkanvo: cannot write a_log.txt in " + work.path().string() +
                              " (Is a directory); running on without the log\n");
  EXPECT_TRUE(fs::is_directory("a_log.txt"));
}

TEST_F(LogFileTest, OpenedOrClosedByHandItIsAnOrdinaryFileStream) {
  LogFile log("a_log.txt", std::ios::out | std::ios::trunc);
  // Opening by hand replaces the opening that was still pending, so a_log.txt is never made.
  log.open("b_log.txt");
  log << "to b" << std::flush;
  log.close();
  // Clearing the error state lets the next write reach the closed log's buffer instead of being
  // stopped by a flag left from before.
  log.clear();
  log << "after close" << std::flush;
  EXPECT_EQ(readFile("b_log.txt"), "to b");
  EXPECT_FALSE(fs::exists("a_log.txt")) << "a closed log opens nothing by itself";
  EXPECT_FALSE(log.is_open());
  EXPECT_EQ(errors.str(), "");
}

// The log is the output file stream it says it is: seeking moves where the next text goes and
// telling gives the file's position, before and after the file is made.
TEST_F(LogFileTest, SeekingAndTellingWorkAsOnAFileStream) {
  writeFile("a_log.txt", "the last run's lines\n");
  LogFile log("a_log.txt", std::ios::out | std::ios::trunc);
  EXPECT_EQ(log.tellp(), std::streampos(0)) << "a log still to be made starts empty";
  EXPECT_EQ(readFile("a_log.txt"), "the last run's lines\n") << "asking made the file";
  log << "abcdef" << std::flush;
  EXPECT_EQ(log.tellp(), std::streampos(6));
  // Position 2 is the 'c' of "abcdef": "XY" overwrites "cd", giving "abXYef" and position 4. The
  // seek to the end then moves to 6, so "-end" is appended rather than written over "ef".
  log.seekp(2);
  log << "XY";
  EXPECT_EQ(log.tellp(), std::streampos(4));
  log.seekp(0, std::ios::end);
  log << "-end\n" << std::flush;
  EXPECT_TRUE(log.good());
  EXPECT_EQ(readFile("a_log.txt"), "abXYef-end\n");
  log << "later" << std::flush;
  EXPECT_EQ(readFile("a_log.txt"), "abXYef-end\nlater") << "the log fell silent after a seek";
}

TEST_F(LogFileTest, ASeekBeforeTheFirstTextMakesTheFile) {
  writeFile("a_log.txt", "the last run's lines\n");
  LogFile log("a_log.txt", std::ios::out | std::ios::trunc);
  // Unlike tellp, which leaves the old file alone, a seek opens the file and so empties it, even
  // when it moves nowhere.
  log.seekp(0);
  EXPECT_TRUE(log.good());
  EXPECT_EQ(readFile("a_log.txt"), "");
  log << "first" << std::flush;
  EXPECT_EQ(readFile("a_log.txt"), "first");
}

// A run that gets going starts its log at once, so a run that ends before its first line
// leaves an empty log rather than the last run's.
TEST_F(LogFileTest, BeginEmptiesTheOldLogBeforeAnyLine) {
  writeFile("a_log.txt", "the last run's lines\n");
  {
    LogFile log("a_log.txt", std::ios::out | std::ios::trunc);
    log.begin();
    EXPECT_EQ(readFile("a_log.txt"), "");
    log << "one" << std::flush;
    EXPECT_EQ(readFile("a_log.txt"), "one");
  }
  // This log has the truncating mode too, so "one" would be lost if begin() opened the file after
  // the close.
  LogFile closed("a_log.txt", std::ios::out | std::ios::trunc);
  closed.close();
  closed.begin();
  EXPECT_EQ(readFile("a_log.txt"), "one") << "a closed log makes nothing";
}
