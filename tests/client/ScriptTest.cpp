#include "client/Script.h"

#include "client/ApplAdmin.h"
#include "platform/framework/ScriptedUi.h"
#include "tests/client/ClientFixture.h"
#include "tests/support/FullDisk.h"
#include "tests/support/NamedPipe.h"

#include <gmock/gmock.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace kanvo;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Lines = std::vector<std::string>;

// The names in the working folder, sorted.
std::vector<std::string> folderNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string notAScript(const std::string& path) {
  return "File '" + path + "' is not a Kanvo input file";
}

} // namespace

class ScriptTest : public ClientTest {
protected:
  /// Checks that opening \p path showed only the message box and did nothing else.
  void expectRefused(const std::string& path, const std::string& label) {
    ASSERT_EQ(ScriptedUi::messages().size(), 1u) << label;
    EXPECT_EQ(ScriptedUi::messages()[0].text, notAScript(path)) << label;
    EXPECT_EQ(ScriptedUi::messages()[0].type, MB_OK | MB_ICONSTOP) << label;
    EXPECT_THAT(Recorder::calls(), IsEmpty()) << label;
    EXPECT_THAT(textsOf(queueLog[2]), IsEmpty()) << label;
    EXPECT_EQ(logText(), "") << label;
  }
  void forget() {
    ScriptedUi::reset();
    Recorder::clearCalls();
    for (List<String>& log : queueLog) log.clear();
    truncateLog();
  }
};

TEST_F(ScriptTest, EachCompleteLineAfterTheHeaderBecomesOneRequest) {
  struct Case {
    const char* label;
    std::string bytes;
    Lines requests;
  } cases[] = {
      {"LF", "Kanvo script file\na;\nb;\n", {"a;", "b;"}},
      {"CR LF", "Kanvo script file\r\na;\r\nb;\r\n", {"a;\r", "b;\r"}},
      {"longer header", "Kanvo script file, version 2\nx;\n", {"x;"}},
      {"blanks kept", "Kanvo script file\n  a b ; \n", {"  a b ; "}},
      {"empty line, tail", "Kanvo script file\na;\n\nb;\nc;", {"a;", "", "b;"}},
      {"header only", "Kanvo script file\n", {}},
      {"NUL in line 3", bytesOf("Kanvo script file\na;\nb\0;\nc;\n"), {"a;"}},
      {"NUL at the end", bytesOf("Kanvo script file\na;\n\0b;\n"), {"a;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    forget();
    writeFile("in.kvs", c.bytes);
    openScript("in.kvs");
    Lines expectedCalls;
    for (const std::string& request : c.requests) expectedCalls.push_back("RequestQ " + request);
    EXPECT_EQ(Recorder::calls(), expectedCalls) << c.label;
    EXPECT_EQ(logText(), "Kanvo Script file 'in.kvs' opened\n") << c.label;
    EXPECT_THAT(textsOf(queueLog[2]), ElementsAre("Opened script: in.kvs")) << c.label;
    EXPECT_THAT(textsOf(queueLog[1]), IsEmpty()) << c.label;
    EXPECT_THAT(ScriptedUi::messages(), IsEmpty()) << c.label;
  }
}

TEST_F(ScriptTest, AFileWithoutTheHeaderLineIsReportedAndNothingElseHappens) {
  struct Case {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"lower case", "kanvo script file\na;\n"},
      {"short header", "Kanvo script\na;\n"},
      {"header without LF", "Kanvo script file"},
      {"empty file", ""},
      {"blank first", " Kanvo script file\na;\n"},
      {"NUL in header", bytesOf("Kanvo\0script file\na;\n")},
      {"binary", bytesOf("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    forget();
    writeFile("bad.kvs", c.bytes);
    openScript("bad.kvs");
    expectRefused("bad.kvs", c.label);
  }
}

TEST_F(ScriptTest, WhatIsNoFileAtAllIsReportedAsNotAScript) {
  std::filesystem::create_directory("folder.kvs");
  for (const char* path : {"x.kvs", "folder.kvs", "no such folder/x.kvs"}) {
    forget();
    openScript(path);
    expectRefused(path, path);
  }
}

TEST_F(ScriptTest, AScriptTooLargeToReadIsReported) {
  writeFile("huge.kvs", "Kanvo script file\na;\n");
  std::error_code error;
  std::filesystem::resize_file("huge.kvs", std::uintmax_t{3} << 30, error);
  if (error) GTEST_SKIP() << "no sparse file here: " << error.message();
  forget();
  ::testing::internal::CaptureStderr();
  openScript("huge.kvs");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "script 'huge.kvs': it is too large (2 GiB or more)\n");
  expectRefused("huge.kvs", "3 GiB");
  std::filesystem::remove("huge.kvs");
}

// What is no script file to read is refused with the box every unreadable file gets, and the
// reason goes to the standard error stream. A named pipe is not opened (it would hold the
// program until something wrote to it), nor is a device that never ends.
TEST_F(ScriptTest, WhatCannotBeReadAsAScriptSaysWhyOnTheErrorStream) {
  std::filesystem::create_symlink("loop-b.kvs", "loop-a.kvs");
  std::filesystem::create_symlink("loop-a.kvs", "loop-b.kvs");
  std::filesystem::create_directory("folder.kvs");
  writeFile("plain.kvs", "a plain text\n");
  const NamedPipe pipe("pipe.kvs");
  struct Case {
    const char* path;
    const char* why;
  } cases[] = {
      {"missing.kvs", "No such file or directory"},
      {"loop-a.kvs", "Too many levels of symbolic links"},
      {"/dev/zero", "a character device, not a regular file"},
      {"pipe.kvs", "a named pipe, not a regular file"},
      {"folder.kvs", "a folder, not a regular file"},
      {"plain.kvs", "its first line is not the header \"Kanvo script file\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    forget();
    ::testing::internal::CaptureStderr();
    openScript(c.path);
    // A relative name is looked up first; the lookup may say where it looked, then the reason.
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::EndsWith(std::string("script '") + c.path + "': " + c.why + "\n"));
    expectRefused(c.path, c.path);
  }
  EXPECT_FALSE(pipe.rescued());
}

// A file of nearly 2 GiB that does not begin with the header is refused from its first bytes:
// it is not read whole into memory to find that out.
TEST_F(ScriptTest, TheHeaderIsLookedAtBeforeTheWholeFileIsRead) {
  writeFile("large.kvs", "Not a script at all\n");
  std::error_code error;
  std::filesystem::resize_file("large.kvs", (std::uintmax_t{1} << 31) - 100, error);
  if (error) GTEST_SKIP() << "no sparse file here: " << error.message();
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  forget();
  ::testing::internal::CaptureStderr();
  openScript("large.kvs");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "script 'large.kvs': its first line is not the header \"Kanvo script file\"\n");
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  expectRefused("large.kvs", "nearly 2 GiB");
  // The largest memory the process ever held, in KiB: reading the file would have added 2 GiB.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024);
  std::filesystem::remove("large.kvs");
}

TEST_F(ScriptTest, TheResultLineNamesTheFilePartOfThePath) {
  std::filesystem::create_directories("C:/scripts");
  struct Case {
    const char* path;
    const char* result;
  } cases[] = {
      {"C:\\scripts\\demo.kvs", "Opened script: demo.kvs"},
      {"demo.kvs", "Opened script: demo.kvs"},
      {"C:/scripts/demo.kvs", "Opened script: /scripts/demo.kvs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    forget();
    writeFile(c.path, "Kanvo script file\n");
    openScript(c.path);
    EXPECT_THAT(textsOf(queueLog[2]), ElementsAre(c.result)) << c.path;
    EXPECT_EQ(logText(), std::string("Kanvo Script file '") + c.path + "' opened\n");
  }
}

TEST_F(ScriptTest, SavingWritesTheHeaderThenTheEnginesScript) {
  writeFile("C:\\scripts\\out.kvs", "an older and much longer content\nthat must go\n");
  Recorder::setSaveText("a;\nb c;\n");
  saveScript("C:\\scripts\\out.kvs");
  EXPECT_EQ(readFile("C:\\scripts\\out.kvs"), "Kanvo script file\na;\nb c;\n");
  EXPECT_THAT(Recorder::calls(), ElementsAre("Save"));
  EXPECT_EQ(logText(), "Kanvo Script file 'C:\\scripts\\out.kvs' saved\n");
  EXPECT_THAT(textsOf(queueLog[2]), ElementsAre("Saved script: out.kvs"));

  // What was saved opens again to the same requests.
  forget();
  openScript("C:\\scripts\\out.kvs");
  EXPECT_THAT(Recorder::calls(), ElementsAre("RequestQ a;", "RequestQ b c;"));
}

TEST_F(ScriptTest, AFailedSaveIsNotReportedAsSavedAndLeavesTheOldFile) {
  struct Case {
    const char* label;
    const char* path;
    bool engineFails;
    bool saveCalled;
    const char* why;
  } cases[] = {
      {"the engine's write fails", "out.kvs", true, true,
       "the content could not be made; the file was left as it was"},
      {"a device is in the way", "/dev/full", false, false,
       "not a regular file; the file was left as it was"},
      {"no such folder", "no such folder/out.kvs", false, false,
       "No such file or directory; no file was made"},
      {"a folder", ".", false, false, "not a regular file; the file was left as it was"},
  };
  writeFile("out.kvs", "Kanvo script file\nprecious;\n");
  const std::vector<std::string> before = folderNames();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (std::string(c.path) == "/dev/full" && !std::filesystem::exists(c.path)) continue;
    forget();
    Recorder::setSaveText("a;\n", c.engineFails);
    saveScript(c.path);
    EXPECT_EQ(Recorder::calls(), c.saveCalled ? Lines{"Save"} : Lines{}) << c.label;
    EXPECT_EQ(logText(), "") << c.label;
    EXPECT_THAT(textsOf(queueLog[2]), IsEmpty()) << c.label;
    ASSERT_EQ(ScriptedUi::messages().size(), 1u) << c.label;
    EXPECT_EQ(ScriptedUi::messages()[0].text,
              std::string("The script could not be saved to '") + c.path + "': " + c.why);
    EXPECT_EQ(ScriptedUi::messages()[0].type, MB_OK | MB_ICONSTOP);
  }
  // The old file is as it was, the device is still a device, and nothing was left behind.
  EXPECT_EQ(readFile("out.kvs"), "Kanvo script file\nprecious;\n");
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  }
  EXPECT_EQ(folderNames(), before);
}

// A file system that fills up while the script is written, as a file size limit makes it:
// the write fails part-way, and the script being saved over must survive whole.
TEST_F(ScriptTest, ADiskThatFillsUpDuringTheSaveKeepsTheOldScript) {
  const std::string old = "Kanvo script file\nroot +link precious;\n";
  writeFile("precious.kvs", old);
  const std::vector<std::string> files = folderNames();
  Recorder::setSaveText(std::string(64 * 1024, 'x') + ";\n");
  {
    const FullDisk full(4096);
    ASSERT_TRUE(full.active());
    saveScript("precious.kvs");
  }

  EXPECT_EQ(readFile("precious.kvs"), old);
  ASSERT_EQ(ScriptedUi::messages().size(), 1u);
  EXPECT_EQ(ScriptedUi::messages()[0].text,
            "The script could not be saved to 'precious.kvs': File too large; the file was left "
            "as it was");
  EXPECT_EQ(logText(), "");
  EXPECT_THAT(textsOf(queueLog[2]), IsEmpty());
  EXPECT_EQ(folderNames(), files);

  // With room on the disk the same save replaces the file.
  forget();
  saveScript("precious.kvs");
  EXPECT_EQ(readFile("precious.kvs"), "Kanvo script file\n" + std::string(64 * 1024, 'x') + ";\n");
  EXPECT_THAT(textsOf(queueLog[2]), ElementsAre("Saved script: precious.kvs"));
}

// The saved file takes the place of the old one as that one was: its permissions, and the file
// a symbolic link names rather than the link.
TEST_F(ScriptTest, ASaveKeepsTheOldFilesPermissionsAndLinks) {
  writeFile("real.kvs", "Kanvo script file\nold;\n");
  ASSERT_EQ(chmod("real.kvs", 0640), 0);
  std::filesystem::create_symlink("real.kvs", "link.kvs");
  Recorder::setSaveText("new;\n");
  saveScript("link.kvs");
  EXPECT_TRUE(std::filesystem::is_symlink("link.kvs"));
  EXPECT_EQ(readFile("real.kvs"), "Kanvo script file\nnew;\n");
  struct stat info {};
  ASSERT_EQ(stat("real.kvs", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_THAT(ScriptedUi::messages(), IsEmpty());
}

// A script with a second name, or named by a link whose file is not there yet, is saved through
// that name as opening it for writing would: both names show the new script, the link stays.
TEST_F(ScriptTest, ASaveWritesThroughAHardLinkAndADanglingLink) {
  writeFile("mine.kvs", "Kanvo script file\nold;\n");
  std::filesystem::create_hard_link("mine.kvs", "theirs.kvs");
  std::filesystem::create_symlink("later.kvs", "pointer.kvs");
  Recorder::setSaveText("new;\n");
  saveScript("mine.kvs");
  saveScript("pointer.kvs");
  EXPECT_THAT(ScriptedUi::messages(), IsEmpty());
  for (const char* name : {"mine.kvs", "theirs.kvs", "later.kvs", "pointer.kvs"})
    EXPECT_EQ(readFile(name), "Kanvo script file\nnew;\n") << name;
  EXPECT_EQ(std::filesystem::hard_link_count("mine.kvs"), 2u);
  EXPECT_TRUE(std::filesystem::is_symlink("pointer.kvs"));
}

TEST_F(ScriptTest, WithoutAnEngineNeitherOperationDoesAnything) {
  writeFile("in.kvs", "Kanvo script file\na;\n");
  theAdmin->engine = nullptr;
  openScript("in.kvs");
  openScript("missing.kvs");
  saveScript("new.kvs");
  EXPECT_THAT(Recorder::calls(), IsEmpty());
  EXPECT_THAT(ScriptedUi::messages(), IsEmpty());
  EXPECT_FALSE(std::filesystem::exists("new.kvs"));
  EXPECT_EQ(logText(), "");
}
