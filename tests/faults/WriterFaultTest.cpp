// The file writer as an ordinary user meets files it may write but does not own: a save must
// keep each file's owner and group (so a shared script stays shared), refuse what it may not
// write, and leave everything whole when it cannot. Root may write and give away every file,
// so the probe runs as the user nobody, where setpriv can switch to it.
#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Subprocess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using namespace kanvo;

namespace fs = std::filesystem;

namespace {

constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

struct Owned {
  uid_t owner = 0;
  gid_t group = 0;
  ino_t inode = 0;
};

Owned ownerOf(const fs::path& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return {};
  return {info.st_uid, info.st_gid, info.st_ino};
}

// Writes \p text into \p file as the user nobody, with \p folder as the working directory.
Subprocess::Outcome writeAsNobody(const fs::path& file, const std::string& text,
                                  const fs::path& folder) {
  return Subprocess::run({"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                          KANVO_WRITE_PROBE, file.string(), text},
                         folder.string());
}

} // namespace

TEST(WriterFault, AnOrdinaryUsersSaveKeepsEveryOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "making files of other owners needs the superuser";
  if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv here";
  const ScratchDirectory scratch(ScratchDirectory::labelForCurrentTest("writer"));
  ASSERT_EQ(chmod(scratch.path().c_str(), 0755), 0);
  struct Case {
    const char* label;
    uid_t owner;
    gid_t group;
    mode_t mode;
    mode_t folderMode; ///< the folder is root's own
    const char* result;
    bool replaced; ///< a new inode (a rename) took the old one's place
  } cases[] = {
      {"the user's own file", nobody, nogroup, 0644, 0777, "written", true},
      {"root's file that all may write", 0, 0, 0666, 0777, "written", false},
      {"the user's file of a group it is not in", nobody, 0, 0664, 0777, "written", false},
      {"the user's file in a folder it may not write", nobody, nogroup, 0644, 0755, "written",
       false},
      {"the user's read-only file", nobody, nogroup, 0444, 0777,
       "Permission denied; the file was left as it was", false},
      {"root's file", 0, 0, 0644, 0777, "Permission denied; the file was left as it was", false},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path folder = scratch.path() / std::to_string(++number);
    fs::create_directory(folder);
    const fs::path file = folder / "shared.kvs";
    writeFile(file, "old\n");
    ASSERT_EQ(chown(file.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
    const Owned before = ownerOf(file);

    const Subprocess::Outcome run = writeAsNobody(file, "new\n", folder);
    if (run.exitCode != 0 && run.errors.find("setpriv") != std::string::npos)
      GTEST_SKIP() << "setpriv cannot switch users: " << run.errors;

    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output, std::string(c.result) + "\n");
    const bool written = std::string(c.result) == "written";
    EXPECT_EQ(readFile(file), written ? "new\n" : "old\n");
    const Owned after = ownerOf(file);
    EXPECT_EQ(after.owner, c.owner);
    EXPECT_EQ(after.group, c.group);
    EXPECT_EQ(after.inode != before.inode, c.replaced);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "a temporary file was left behind";
  }
}

// A new file in a folder the user may not write is refused with the reason, and nothing is
// said to have been "left as it was".
TEST(WriterFault, ANewFileInAFolderTheUserMayNotWriteIsRefusedWithTheReason) {
  if (geteuid() != 0) GTEST_SKIP() << "making a folder of another owner needs the superuser";
  if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv here";
  const ScratchDirectory scratch(ScratchDirectory::labelForCurrentTest("writer"));
  ASSERT_EQ(chmod(scratch.path().c_str(), 0755), 0);
  const fs::path file = scratch.path() / "new.kvs";
  const Subprocess::Outcome run = writeAsNobody(file, "new\n", scratch.path());
  if (run.exitCode != 0 && run.errors.find("setpriv") != std::string::npos)
    GTEST_SKIP() << "setpriv cannot switch users: " << run.errors;
  EXPECT_EQ(run.output, "Permission denied; no file was made\n");
  EXPECT_FALSE(fs::exists(file));
}

// A signal that ends the program, or the file-size limit, in the middle of a save: the file and
// every other name of it hold the old content or the new one whole, and nothing is left beside
// it. A signal acts once the save is done; the limit fails the save with its reason, also for
// an old file already longer than the limit.
TEST(WriterFault, ASignalOrTheSizeLimitInTheMiddleOfASaveLeavesTheFileWhole) {
  const size_t size = 1 << 20;
  const std::string small = "the old script\n";
  const std::string large(2 * size, 'o');
  const std::string whole(size, 'N');
  const std::string tooLarge = "File too large; the file was left as it was\n";
  const struct {
    const char* name;
    const char* signal;
    bool linked; // a second name: the file is written in place
    const std::string& old;
    int endedBy;
    const std::string& content;
  } rows[] = {
      {.name = "terminate, in place",
       .signal = "TERM",
       .linked = true,
       .old = small,
       .endedBy = SIGTERM,
       .content = whole},
      {.name = "interrupt, in place",
       .signal = "INT",
       .linked = true,
       .old = small,
       .endedBy = SIGINT,
       .content = whole},
      {.name = "hang-up, in place",
       .signal = "HUP",
       .linked = true,
       .old = large,
       .endedBy = SIGHUP,
       .content = whole},
      {.name = "terminate, by rename",
       .signal = "TERM",
       .linked = false,
       .old = small,
       .endedBy = SIGTERM,
       .content = whole},
      {.name = "hang-up, by rename",
       .signal = "HUP",
       .linked = false,
       .old = small,
       .endedBy = SIGHUP,
       .content = whole},
      {.name = "the size limit, in place",
       .signal = "XFSZ",
       .linked = true,
       .old = small,
       .endedBy = 0,
       .content = small},
      {.name = "the size limit, in place, an old file past it",
       .signal = "XFSZ",
       .linked = true,
       .old = large,
       .endedBy = 0,
       .content = large},
      {.name = "the size limit, by rename",
       .signal = "XFSZ",
       .linked = false,
       .old = small,
       .endedBy = 0,
       .content = small},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const ScratchDirectory scratch(ScratchDirectory::labelForCurrentTest("signal"));
    const fs::path file = scratch.path() / "script.kvs";
    const fs::path other = scratch.path() / "other.kvs";
    writeFile(file, row.old);
    if (row.linked) fs::create_hard_link(file, other);
    const Subprocess::Outcome run =
        Subprocess::run({KANVO_SIGNAL_WRITE_PROBE, file.string(), std::to_string(size), row.signal},
                        scratch.path().string());
    EXPECT_EQ(run.signal, row.endedBy) << run.errors;
    EXPECT_EQ(run.output, row.endedBy != 0 ? "" : tooLarge);
    const std::string left = readFile(file);
    EXPECT_TRUE(left == row.content) << "the file holds " << left.size() << " bytes";
    if (row.linked) {
      EXPECT_TRUE(readFile(other) == row.content) << "the other name differs";
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()),
              row.linked ? 2 : 1)
        << "something was left beside the file";
  }
}
