#include "client/Script.h"

#include "client/ApplAdmin.h"
#include "platform/framework/ScriptedUi.h"
#include "tests/client/ClientFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Lines = std::vector<std::string>;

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
  openScript("huge.kvs");
  expectRefused("huge.kvs", "3 GiB");
  std::filesystem::remove("huge.kvs");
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

TEST_F(ScriptTest, AFailedSaveIsNotReportedAsSaved) {
  struct Case {
    const char* label;
    const char* path;
    bool engineFails;
    bool saveCalled;
  } cases[] = {
      {"the engine's write fails", "out.kvs", true, true},
      {"the disk is full", "/dev/full", false, true},
      {"no such folder", "no such folder/out.kvs", false, false},
      {"a folder", ".", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (std::string(c.path) == "/dev/full" && !std::filesystem::exists(c.path)) continue;
    forget();
    Recorder::setSaveText("a;\n", c.engineFails);
    saveScript(c.path);
    EXPECT_EQ(Recorder::calls(), c.saveCalled ? Lines{"Save"} : Lines{}) << c.label;
    EXPECT_EQ(logText(), "") << c.label;
    EXPECT_THAT(textsOf(queueLog[2]), IsEmpty()) << c.label;
    EXPECT_THAT(ScriptedUi::messages(), IsEmpty()) << c.label;
  }
  // The file is left as far as the engine got.
  EXPECT_EQ(readFile("out.kvs"), "Kanvo script file\na;\n");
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
