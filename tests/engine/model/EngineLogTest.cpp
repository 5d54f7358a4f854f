#include "platform/engine/model/EngineLog.h"

#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kanvo;

TEST(EngineLog, EveryTextIsOneLine) {
  struct Row {
    const char* text;
    const char* line;
  };
  const Row rows[] = {
      {.text = "plain", .line = "plain"},
      {.text = "two\nlines", .line = "two lines"},
      {.text = "dos\r\nbreak", .line = "dos  break"},
      {.text = "\rlead and trail\n", .line = " lead and trail "},
      {.text = "", .line = ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(EngineLog::oneLine(row.text), row.line);
  }
}

// Each text is a line of the file at once, and the last one is kept for the status bar; a log
// that wrote nothing leaves no file.
TEST(EngineLog, WritesEachTextAsALineOfItsFile) {
  ScratchDirectory scratch(ScratchDirectory::labelForCurrentTest("engine_log"));
  const std::filesystem::path path = scratch.path() / "engine_log.txt";
  {
    EngineLog silent(path.string());
    EXPECT_EQ(silent.lastLine(), "");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EngineLog log(path.string());
  EXPECT_EQ(log.write("first"), "first");
  EXPECT_EQ(log.write("second\nline"), "second line");
  EXPECT_EQ(log.lastLine(), "second line");
  EXPECT_EQ(readFile(path), "first\nsecond line\n") << "the lines wait in a buffer";
}
