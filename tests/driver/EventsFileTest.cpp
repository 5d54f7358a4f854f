// The events file is a regular file, or a descriptor handed over on purpose (the standard
// input, a pipe of the shell's process substitution); what could hold the player or never end
// is refused before it is opened, with the reason.
#include "driver/EventsFile.h"
#include "tests/support/FileText.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using namespace kanvo;

namespace fs = std::filesystem;

namespace {

// Each test runs inside its own scratch directory, so the relative names in the tables are also
// the names expected in the messages.
class EventsFileTest : public ::testing::Test {
protected:
  ScratchDirectory folder{ScratchDirectory::labelForCurrentTest("events"),
                          ScratchDirectory::Enter::yes};
};

// A pipe with \p text written into it and its writing end closed.
struct FilledPipe {
  // Nobody reads while the text is written, so it has to fit into the pipe's own buffer or the
  // write would block. Closing the writing end lets a reader meet the end of the input after the
  // text instead of waiting for more.
  explicit FilledPipe(const std::string& text) {
    EXPECT_EQ(pipe(ends), 0);
    EXPECT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(ends[1]);
  }
  ~FilledPipe() { close(ends[0]); }
  int ends[2] = {-1, -1};
};

} // namespace

TEST_F(EventsFileTest, WhatIsNoRegularFileIsRefusedBeforeItIsOpened) {
  writeFile("tour.events", "select 1\nclose\n");
  fs::create_directory("folder.events");
  const NamedPipe named(folder.path() / "named.events");
  // The scratch folder itself is opened, so that a /dev/fd name leads to a folder: being handed
  // over as a descriptor does not excuse it from the check.
  const int folderDescriptor = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::string descriptorName = "/dev/fd/" + std::to_string(folderDescriptor);
  const struct {
    const char* name;
    std::string path;
    std::string failure;
  } rows[] = {
      {.name = "a regular file", .path = "tour.events", .failure = ""},
      {.name = "a folder",
       .path = "folder.events",
       .failure = "cannot read 'folder.events': a folder, not a regular file"},
      {.name = "a named pipe on the disk",
       .path = named.path().string(),
       .failure = "cannot read '" + named.path().string() + "': a named pipe, not a regular file"},
      {.name = "a device",
       .path = "/dev/zero",
       .failure = "cannot read '/dev/zero': a character device, not a regular file"},
      {.name = "nothing there",
       .path = "missing.events",
       .failure = "cannot read 'missing.events': No such file or directory"},
      {.name = "a descriptor handed over that is a folder",
       .path = descriptorName,
       .failure = "cannot read '" + descriptorName + "': a folder, not a regular file"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string content = "old";
    EXPECT_EQ(EventsFile::read(row.path, content).what(), row.failure);
    // A refusal leaves the caller's string as it was, "old", while a successful read replaces it
    // rather than adding to it.
    EXPECT_EQ(content, row.failure.empty() ? "select 1\nclose\n" : "old");
  }
  // Closed only after the loop, since the last row's path names this descriptor and is meaningless
  // without it.
  close(folderDescriptor);
  EXPECT_FALSE(named.rescued()) << "the named pipe was opened";
}

TEST_F(EventsFileTest, APipeHandedOverOnPurposeIsRead) {
  // Text read from a pipe is gone, so each spelling of the descriptor path gets a pipe of its own.
  const FilledPipe substituted("select 2\nclose\n");
  const FilledPipe another("select 4\n");
  const struct {
    std::string path;
    const char* content;
  } rows[] = {
      {.path = "/dev/fd/" + std::to_string(substituted.ends[0]), .content = "select 2\nclose\n"},
      {.path = "/proc/self/fd/" + std::to_string(another.ends[0]), .content = "select 4\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    std::string content;
    EXPECT_FALSE(EventsFile::read(row.path, content));
    EXPECT_EQ(content, row.content);
  }
  const FilledPipe input("select 3\n");
  // A copy of the real standard input is kept, because dup2 closes what descriptor 0 held when it
  // puts the pipe there.
  const int standardInput = dup(STDIN_FILENO);
  dup2(input.ends[0], STDIN_FILENO);
  std::string content;
  const Failure failed = EventsFile::read("-", content);
  // Standard input is restored before the results are checked, so later tests find it unchanged
  // even if a check fails.
  dup2(standardInput, STDIN_FILENO);
  close(standardInput);
  EXPECT_FALSE(failed);
  EXPECT_EQ(content, "select 3\n");
}

TEST_F(EventsFileTest, AFileLargerThanTheLimitIsRefused) {
  // The limit is inclusive: with the 4 MiB the message names, 4194304 bytes are read and 4194305
  // are refused.
  for (const std::size_t size : {EventsFile::limit, EventsFile::limit + 1}) {
    SCOPED_TRACE(size);
    writeFile("big.events", "");
    // Growing the empty file fills it with zero bytes, which count towards the size like any
    // others and must all arrive in `content`.
    fs::resize_file("big.events", size);
    std::string content;
    const Failure failed = EventsFile::read("big.events", content);
    if (size == EventsFile::limit) {
      EXPECT_FALSE(failed);
      EXPECT_EQ(content.size(), size);
    } else {
      EXPECT_EQ(failed.what(),
                "cannot read 'big.events': larger than 4 MiB, the most an events file may hold");
      EXPECT_EQ(content, "");
    }
  }
}
