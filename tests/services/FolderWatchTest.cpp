#include "platform/services/FolderWatch.h"

#include "tests/support/ScratchDirectory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace kanvo;

namespace fs = std::filesystem;

namespace {

// The watch reads its notices in the toolkit's loop; this test program has no other use for one.
QCoreApplication& loop() {
  static int argc = 1;
  static char name[] = "kanvo_services_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
  return application;
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class FolderWatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    (void)loop();
    ASSERT_FALSE(watch.watch(folder.path().string()));
  }
  /// Runs the loop until the watch has called back \p calls times in all, or a while has passed;
  /// the calls made by then.
  int callsAfterWaitingFor(int calls, int milliseconds = 5000) {
    const QDeadlineTimer deadline(milliseconds);
    while (this->calls < calls && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return this->calls;
  }

  ScratchDirectory folder{ScratchDirectory::labelForCurrentTest("watch")};
  int calls = 0;
  FolderWatch watch{".so", [this] {
                      ++calls;
                      return true;
                    }};
};

} // namespace

// A rebuild puts a new file in place of the old one: the watch tells of it.
TEST_F(FolderWatchTest, ANewFileRenamedOverAModuleIsTold) {
  writeFile(folder.path() / "m.so", "old");
  ASSERT_EQ(callsAfterWaitingFor(1), 1) << "written and closed";
  writeFile(folder.path() / ".m.so.new", "new");
  fs::rename(folder.path() / ".m.so.new", folder.path() / "m.so");
  EXPECT_EQ(callsAfterWaitingFor(2), 2);
}

// A file written in place is told once it is closed, never while it is half written; a file of
// another kind is not told at all.
TEST_F(FolderWatchTest, AFileWrittenInPlaceIsToldWhenItIsWhole) {
  const fs::path module = folder.path() / "m.so";
  const int file = ::open(module.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  ASSERT_EQ(::write(file, "first half", 10), 10);
  EXPECT_EQ(callsAfterWaitingFor(1, 300), 0) << "half written";
  ASSERT_EQ(::write(file, "second half", 11), 11);
  ::close(file);
  EXPECT_EQ(callsAfterWaitingFor(1), 1);
  writeFile(folder.path() / "m.o", "an object file");
  EXPECT_EQ(callsAfterWaitingFor(2, 300), 1) << "an object file";
  writeFile(folder.path() / "m.so", "again");
  EXPECT_EQ(callsAfterWaitingFor(2), 2);
}

TEST(FolderWatch, AFolderThatIsNotThereCannotBeWatched) {
  FolderWatch watch(".so", [] { return true; });
  EXPECT_EQ(watch.watch("/nonexistent/kanvo/folder").what(), "No such file or directory");
}
