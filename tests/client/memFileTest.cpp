#include "client/memFile.h"

#include "tests/client/ClientFixture.h"
#include "tests/support/NamedPipe.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

using namespace kanvo;

// The buffer has one owner: a copy would free it twice.
static_assert(!std::is_copy_constructible_v<memFile> && !std::is_copy_assignable_v<memFile>);

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::vector<std::string> allLines(memFile& file) {
  std::vector<std::string> lines;
  for (char* line = file.nextLine(); line != nullptr; line = file.nextLine()) lines.push_back(line);
  return lines;
}

} // namespace

using memFileTest = ClientTest;

TEST_F(memFileTest, ReadsTheWholeFileAndCutsLinesInPlace) {
  const std::string bytes = "one\r\ntwo\n\nlast without end";
  writeFile("lines.kvs", bytes);
  memFile file("lines.kvs");
  EXPECT_EQ(file.loadState, 0);
  EXPECT_EQ(file.buffer, nullptr);
  EXPECT_EQ(file.readPos, nullptr);
  EXPECT_EQ(file.byteCount, 0);
  EXPECT_STREQ(file.fileName, "lines.kvs");
  EXPECT_EQ(file.nextLine(), nullptr);

  ASSERT_TRUE(file.readAll());
  EXPECT_EQ(file.loadState, 3);
  EXPECT_EQ(file.byteCount, static_cast<std::int32_t>(bytes.size()));
  EXPECT_EQ(std::string(file.buffer), bytes);
  char* first = file.nextLine();
  EXPECT_EQ(first, file.buffer);
  EXPECT_STREQ(first, "one\r");
  EXPECT_THAT(allLines(file), ElementsAre("two", ""));
  // The tail without a line end is never handed out, however often one asks.
  EXPECT_EQ(file.nextLine(), nullptr);
  EXPECT_EQ(file.readPos, file.buffer + file.byteCount);
}

TEST_F(memFileTest, ANulByteEndsTheText) {
  writeFile("nul.kvs", bytesOf("a\nb\0c\nd\n"));
  memFile file("nul.kvs");
  ASSERT_TRUE(file.readAll());
  EXPECT_EQ(file.byteCount, 8);
  EXPECT_THAT(allLines(file), ElementsAre("a"));
  EXPECT_EQ(file.nextLine(), nullptr);
}

TEST_F(memFileTest, WhatCannotBeReadYieldsNoLines) {
  std::filesystem::create_directory("folder.kvs");
  writeFile("empty.kvs", "");
  // Neither is opened: the pipe would wait for a writer, the device never ends.
  const NamedPipe pipe("pipe.kvs");
  struct Case {
    const char* path;
    std::int32_t stateAfterOpening;
    bool read;
    std::int32_t stateAfterReading;
  } cases[] = {
      {"missing.kvs", 1, false, 1}, {"folder.kvs", 1, false, 1}, {"pipe.kvs", 1, false, 1},
      {"/dev/zero", 1, false, 1},   {"empty.kvs", 0, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    memFile file(c.path);
    EXPECT_EQ(file.loadState, c.stateAfterOpening) << c.path;
    EXPECT_EQ(file.readAll(), c.read) << c.path;
    EXPECT_EQ(file.loadState, c.stateAfterReading) << c.path;
    EXPECT_THAT(allLines(file), IsEmpty()) << c.path;
  }
  EXPECT_FALSE(pipe.rescued());
}

// byteCount is 32 bits: a file of 2 GiB or more is refused before anything is allocated. The
// file is sparse, so it takes no room and no time.
TEST_F(memFileTest, AFileTooLargeForTheCountIsRefused) {
  writeFile("huge.kvs", "Kanvo script file\na;\n");
  std::error_code error;
  std::filesystem::resize_file("huge.kvs", (std::uintmax_t{1} << 31) + 10, error);
  if (error) GTEST_SKIP() << "no sparse file here: " << error.message();
  {
    memFile file("huge.kvs");
    EXPECT_FALSE(file.readAll());
    EXPECT_EQ(file.byteCount, -1);
    EXPECT_EQ(file.buffer, nullptr);
    EXPECT_EQ(file.nextLine(), nullptr);
  }
  std::filesystem::remove("huge.kvs");
}
