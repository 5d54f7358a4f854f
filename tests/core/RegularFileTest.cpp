/*
 * Checks how paths are sorted into regular files and the rest. One table runs each path through
 * whyNot, whyUnreadable and is, which must agree; a second test covers the case where the first
 * two differ, a regular file without read permission. An empty reason means that nothing is wrong.
 */
#include "core/RegularFile.h"

#include "tests/support/FileText.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

using namespace kanvo;

namespace fs = std::filesystem;

// Only a regular file passes, through links; everything else says what it is, and a named pipe
// is looked at without being opened.
TEST(RegularFileTest, OnlyARegularFileIsTakenAndEverythingElseSaysWhy) {
  const ScratchDirectory folder(ScratchDirectory::labelForCurrentTest("regular"),
                                ScratchDirectory::Enter::yes);
  writeFile("file.txt", "text\n");
  fs::create_symlink("file.txt", "link.txt");
  // Two links that point at each other never reach a file, so following them ends in an error of
  // its own.
  fs::create_symlink("loop-b", "loop-a");
  fs::create_symlink("loop-a", "loop-b");
  fs::create_directory("folder");
  const NamedPipe pipe("pipe");
  struct Case {
    const char* path;
    const char* why;
  } cases[] = {
      {"file.txt", ""},
      {"link.txt", ""},
      {"missing.txt", "No such file or directory"},
      {"", "No such file or directory"},
      {"loop-a", "Too many levels of symbolic links"},
      {"folder", "a folder, not a regular file"},
      {"pipe", "a named pipe, not a regular file"},
      {"/dev/zero", "a character device, not a regular file"},
      {"file.txt/inside", "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(RegularFile::whyNot(c.path).what(), c.why);
    EXPECT_EQ(RegularFile::whyUnreadable(c.path).what(), c.why);
    // The expected answer comes from the reason: "" for link.txt begins with the terminator and
    // gives true, "a folder, ..." gives false.
    EXPECT_EQ(RegularFile::is(c.path), *c.why == '\0');
  }
  EXPECT_FALSE(pipe.rescued());
}

TEST(RegularFileTest, AFileTheProgramMayNotReadIsARegularFileThatCannotBeRead) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  const ScratchDirectory folder(ScratchDirectory::labelForCurrentTest("regular"),
                                ScratchDirectory::Enter::yes);
  writeFile("closed.txt", "text\n");
  // Mode 0 takes reading away from the owner as well, but leaves the file's kind visible.
  ASSERT_EQ(chmod("closed.txt", 0), 0);
  EXPECT_FALSE(RegularFile::whyNot("closed.txt"));
  EXPECT_EQ(RegularFile::whyUnreadable("closed.txt").what(), "Permission denied");
}
