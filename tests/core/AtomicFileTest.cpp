#include "core/AtomicFile.h"
#include "core/LogFile.h"

#include "tests/support/FileText.h"
#include "tests/support/FullDisk.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace kanvo;

namespace fs = std::filesystem;

namespace {

ino_t inodeOf(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

mode_t modeOf(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The names in the working folder, sorted: a write must leave no temporary file behind.
std::vector<std::string> folderNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace

class AtomicFileTest : public ::testing::Test {
protected:
  ScratchDirectory folder{ScratchDirectory::labelForCurrentTest("atomic"),
                          ScratchDirectory::Enter::yes};
};

// Whatever the name written stands for, the new content ends up in the file it names and every
// other name of that file keeps pointing at it; only a plain file of one name is replaced by a
// new one (a new inode), everything else is written through its own inode.
TEST_F(AtomicFileTest, EachKindOfTargetGetsTheNewContentAndKeepsItsNames) {
  struct Case {
    const char* label;
    std::function<void()> make;
    const char* written; ///< the name handed to the writer
    const char* file;    ///< where the content must be found
    const char* other;   ///< another name of the same file that must see it too, or null
    bool replaced;       ///< a new inode takes the old one's place
  } cases[] = {
      {"a new file", [] {}, "new.txt", "new.txt", nullptr, true},
      {"a plain file", [] { writeFile("plain.txt", "old\n"); }, "plain.txt", "plain.txt", nullptr,
       true},
      {"a file with a second name",
       [] {
         writeFile("first.txt", "old\n");
         fs::create_hard_link("first.txt", "second.txt");
       },
       "first.txt", "first.txt", "second.txt", false},
      {"a file with a second name, shortened",
       [] {
         writeFile("long.txt", "an old content longer than the new one\n");
         fs::create_hard_link("long.txt", "long-too.txt");
       },
       "long.txt", "long.txt", "long-too.txt", false},
      {"a symbolic link",
       [] {
         writeFile("real.txt", "old\n");
         fs::create_symlink("real.txt", "link.txt");
       },
       "link.txt", "real.txt", "link.txt", true},
      {"a dangling symbolic link", [] { fs::create_symlink("made.txt", "dangling.txt"); },
       "dangling.txt", "made.txt", "dangling.txt", true},
      {"a relative link from a folder",
       [] {
         writeFile("target.txt", "old\n");
         fs::create_directory("sub");
         fs::create_symlink("../target.txt", "sub/up.txt");
       },
       "sub/up.txt", "target.txt", "sub/up.txt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.make();
    const ino_t before = inodeOf(c.file);
    const std::vector<std::string> names = folderNames();
    EXPECT_FALSE(AtomicFile::write(c.written, "new content\n"));
    EXPECT_EQ(readFile(c.file), "new content\n");
    if (c.other != nullptr) {
      EXPECT_EQ(readFile(c.other), "new content\n");
    }
    if (before != 0) {
      EXPECT_EQ(inodeOf(c.file) != before, c.replaced);
    }
    // Nothing was left beside the file.
    if (before != 0) {
      EXPECT_EQ(folderNames(), names);
    }
  }
  EXPECT_TRUE(fs::is_symlink("link.txt"));
  EXPECT_TRUE(fs::is_symlink("dangling.txt"));
  EXPECT_EQ(fs::hard_link_count("first.txt"), 2u);
}

// The new file takes the old one's permissions; a new one those the umask allows.
TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissions) {
  writeFile("private.txt", "old\n");
  ASSERT_EQ(chmod("private.txt", 0640), 0);
  ASSERT_FALSE(AtomicFile::write("private.txt", "new\n"));
  EXPECT_EQ(modeOf("private.txt"), 0640u);
  const mode_t mask = umask(022);
  ASSERT_FALSE(AtomicFile::write("fresh.txt", "new\n"));
  umask(mask);
  EXPECT_EQ(modeOf("fresh.txt"), 0644u);
}

// A disk that fills up half-way: the old content survives in both ways of writing, a new file
// is not made at all, and the reason and its aftermath are told.
TEST_F(AtomicFileTest, ADiskThatFillsUpLeavesTheOldFileWhole) {
  writeFile("plain.txt", "old plain\n");
  writeFile("linked.txt", "old linked\n");
  fs::create_hard_link("linked.txt", "other-name.txt");
  struct Case {
    const char* path;
    const char* old; ///< null: there was no file
    const char* failure;
  } cases[] = {
      {"plain.txt", "old plain\n", "File too large; the file was left as it was"},
      {"linked.txt", "old linked\n", "File too large; the file was left as it was"},
      {"new.txt", nullptr, "File too large; no file was made"},
  };
  const std::vector<std::string> names = folderNames();
  const std::string big(64 * 1024, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string failure;
    {
      const FullDisk full(4096);
      ASSERT_TRUE(full.active());
      failure = AtomicFile::write(c.path, big).what();
    }
    EXPECT_EQ(failure, c.failure);
    if (c.old != nullptr) {
      EXPECT_EQ(readFile(c.path), c.old);
    } else {
      EXPECT_FALSE(fs::exists(c.path));
    }
  }
  EXPECT_EQ(readFile("other-name.txt"), "old linked\n");
  EXPECT_EQ(folderNames(), names);
  // With room again the same writes go through.
  for (const Case& c : cases) EXPECT_FALSE(AtomicFile::write(c.path, big)) << c.path;
  EXPECT_EQ(readFile("other-name.txt"), big);
}

// What is no regular file is refused before anything is opened (a named pipe would hold the
// writer) and is left as it was.
TEST_F(AtomicFileTest, WhatIsNoFileToWriteIsRefusedAndLeftAlone) {
  fs::create_directory("folder");
  fs::create_symlink("loop-b", "loop-a");
  fs::create_symlink("loop-a", "loop-b");
  writeFile("file", "a file\n");
  const NamedPipe pipe("pipe");
  struct Case {
    const char* path;
    const char* failure;
  } cases[] = {
      {"folder", "not a regular file; the file was left as it was"},
      {"pipe", "not a regular file; the file was left as it was"},
      {"/dev/null", "not a regular file; the file was left as it was"},
      {"loop-a", "Too many levels of symbolic links; no file was made"},
      {"missing/new.txt", "No such file or directory; no file was made"},
      {"file/new.txt", "Not a directory; no file was made"},
      {"folder/", "not a file name; the file was left as it was"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(AtomicFile::write(c.path, "new\n").what(), c.failure);
    EXPECT_TRUE(AtomicFile::whyNotWritable(c.path));
  }
  EXPECT_FALSE(pipe.rescued());
  EXPECT_TRUE(fs::is_directory("folder"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(readFile("file"), "a file\n");
}

// Asking whether a file could be written leaves it alone, and a write made with the stream
// that fails to make its content writes nothing.
TEST_F(AtomicFileTest, AskingAndFailingToMakeTheContentTouchNothing) {
  writeFile("kept.txt", "kept\n");
  EXPECT_FALSE(AtomicFile::whyNotWritable("kept.txt"));
  EXPECT_FALSE(AtomicFile::whyNotWritable("new.txt"));
  EXPECT_EQ(readFile("kept.txt"), "kept\n");
  EXPECT_FALSE(fs::exists("new.txt"));

  AtomicFile file("kept.txt");
  ASSERT_TRUE(file.isOpen());
  file.stream() << "half";
  file.stream().setstate(std::ios::badbit);
  const Failure failed = file.commit();
  EXPECT_TRUE(failed);
  EXPECT_EQ(failed.what(), "the content could not be made; the file was left as it was");
  EXPECT_EQ(readFile("kept.txt"), "kept\n");
}

// A log the program has open is never written over, under any of its names: its later lines
// would go on into the file taken from under it. Once the log is closed, the file is a file.
TEST_F(AtomicFileTest, ALogTheProgramHasOpenIsRefusedUnderEveryName) {
  LogFile log("a_log.txt", std::ios::out | std::ios::trunc);
  log << "first line" << std::flush;
  fs::create_symlink("a_log.txt", "linked.txt");
  fs::create_hard_link("a_log.txt", "second-name.txt");
  const std::string refused = "it is a log the program has open; the file was left as it was";
  for (const char* name : {"a_log.txt", "./a_log.txt", "linked.txt", "second-name.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(AtomicFile::write(name, "over it\n").what(), refused);
    EXPECT_EQ(AtomicFile::whyNotWritable(name).what(), std::string(refused, 0, refused.find(';')));
  }
  log << ", second line" << std::flush;
  EXPECT_EQ(readFile("a_log.txt"), "first line, second line");
  EXPECT_FALSE(AtomicFile::write("another.txt", "beside it\n")) << "another file is written";

  log.close();
  EXPECT_FALSE(AtomicFile::write("a_log.txt", "now a file\n"));
  EXPECT_EQ(readFile("second-name.txt"), "now a file\n");
}
