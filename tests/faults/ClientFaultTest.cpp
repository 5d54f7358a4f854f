// Faults met by the client framework: scripts that cannot be read, a script of a million
// lines, saves that cannot be written, and binary garbage as requests and responses. Each has
// one clear outcome, and nothing that was sent or logged before is lost.
#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "client/Script.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/recorder/Recorder.h"
#include "tests/faults/FaultFixture.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace kanvo;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

using Lines = std::vector<std::string>;

// An application whose one method records its arguments, so a test sees what was dispatched.
Lines initCalls;
void init(const String& argument) { initCalls.push_back(argument.text()); }
Appl faulty("faulty");
Sub initMethod("init", init);

// Every byte but NUL, which a text cannot hold.
std::string everyByte() {
  std::string bytes;
  for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
  return bytes;
}

// A file of \p size bytes that starts with a valid header and is otherwise a hole.
bool makeSparseScript(const std::string& path, off_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const char header[] = "Kanvo script file\na;\n";
  const bool ok =
      write(fd, header, sizeof header - 1) == sizeof header - 1 && ftruncate(fd, size) == 0;
  close(fd);
  return ok;
}

} // namespace

class ClientFault : public FaultTest {
protected:
  void SetUp() override {
    FaultTest::SetUp();
    initCalls.clear();
  }
  void expectRefused(const std::string& path, const std::string& label) {
    ASSERT_EQ(ScriptedUi::messages().size(), 1u) << label;
    EXPECT_EQ(ScriptedUi::messages()[0].text, "File '" + path + "' is not a Kanvo input file")
        << label;
    EXPECT_THAT(Recorder::argsOf("RequestQ"), IsEmpty()) << label;
    EXPECT_THAT(textsOf(queueLog[2]), IsEmpty()) << label;
    EXPECT_EQ(logText(), "") << label;
  }
};

TEST_F(ClientFault, AScriptThatCannotBeReadShowsOneMessageAndSendsNothing) {
  struct Case {
    const char* label;
    std::string path;
    std::function<bool()> make; // false: the case cannot be set up here
  } cases[] = {
      {"missing file", "missing.kvs", [] { return true; }},
      {"directory", "folder.kvs", [] { return std::filesystem::create_directory("folder.kvs"); }},
      {"3 GB sparse file with a header", "huge.kvs",
       [] { return makeSparseScript("huge.kvs", off_t{3} << 30); }},
      {"empty file", "empty.kvs",
       [] {
         writeFile("empty.kvs", "");
         return true;
       }},
      {"header without line end", "cut.kvs",
       [] {
         writeFile("cut.kvs", "Kanvo script file");
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptedUi::reset();
    Recorder::clearCalls();
    ASSERT_TRUE(c.make()) << c.label;
    openScript(c.path.c_str());
    expectRefused(c.path, c.label);
  }
  std::filesystem::remove("huge.kvs");
}

TEST_F(ClientFault, AScriptWithoutReadPermissionIsRefused) {
  // Root reads every file whatever its mode, so only an ordinary user can meet this fault.
  if (geteuid() == 0) GTEST_SKIP() << "running as root: file modes do not stop reading";
  writeFile("locked.kvs", "Kanvo script file\na;\n");
  ASSERT_EQ(chmod("locked.kvs", 0), 0);
  openScript("locked.kvs");
  expectRefused("locked.kvs", "mode 000");
}

TEST_F(ClientFault, AMillionLineScriptIsSentWholeAndInOrder) {
  constexpr int count = 1000000;
  std::string bytes = "Kanvo script file\n";
  for (int i = 0; i < count; ++i)
    bytes += "p" + std::to_string(i) + " pos " + std::to_string(i % 200) + "j4;\n";
  writeFile("big.kvs", bytes);

  openScript("big.kvs");

  const Lines requests = Recorder::argsOf("RequestQ");
  ASSERT_EQ(requests.size(), static_cast<size_t>(count));
  for (int i = 0; i < count; i += 9973)
    ASSERT_EQ(requests[i], "p" + std::to_string(i) + " pos " + std::to_string(i % 200) + "j4;");
  EXPECT_EQ(requests.back(), "p999999 pos 199j4;");
  EXPECT_THAT(textsOf(queueLog[2]), ElementsAre("Opened script: big.kvs"));
  EXPECT_EQ(logText(), "Kanvo Script file 'big.kvs' opened\n");
  EXPECT_THAT(ScriptedUi::messages(), IsEmpty());
}

TEST_F(ClientFault, ASaveThatCannotBeWrittenIsReportedAndReplacesNothing) {
  ASSERT_TRUE(std::filesystem::create_directory("taken"));
  Recorder::setSaveText("oscar pos 3j4;\n");
  struct Case {
    const char* label;
    const char* path;
  } cases[] = {
      {"folder does not exist", "no/such/folder/out.kvs"},
      {"path is a directory", "taken"},
      {"device is full", "/dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    queueLog[2].clear();
    ScriptedUi::reset();
    saveScript(c.path);
    EXPECT_THAT(textsOf(queueLog[2]), IsEmpty()) << c.label;
    EXPECT_THAT(logText(), Not(HasSubstr("saved"))) << c.label;
    ASSERT_EQ(ScriptedUi::messages().size(), 1u) << c.label;
    EXPECT_THAT(ScriptedUi::messages()[0].text, HasSubstr(std::string("'") + c.path + "'"));
  }
  EXPECT_FALSE(std::filesystem::exists("no/such/folder/out.kvs"));
  EXPECT_TRUE(std::filesystem::is_directory("taken"));
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  }
}

TEST_F(ClientFault, GarbageRequestsReachTheEngineUnchanged) {
  const std::string cases[] = {
      everyByte(), std::string(1 << 20, '\xff'), "   ", "a\r\nb\n;\t;", "%s%n%%s\\\"'",
  };
  for (const std::string& garbage : cases) {
    SCOPED_TRACE("row " + std::to_string(&garbage - cases));
    Recorder::clearCalls();
    queueLog[1].clear();
    Appl::sendRequest(garbage.c_str(), false);
    Appl::sendRequest(garbage.c_str(), true);
    EXPECT_THAT(Recorder::argsOf("RequestQ"), ElementsAre(garbage)) << garbage.size();
    EXPECT_THAT(Recorder::argsOf("Query"), ElementsAre(garbage)) << garbage.size();
    EXPECT_THAT(textsOf(queueLog[1]), ElementsAre(garbage)) << garbage.size();
    EXPECT_EQ(queryResults(garbage.c_str()), "") << garbage.size();
    EXPECT_EQ(Recorder::argsOf("Query").back(), garbage + ";") << garbage.size();
  }
}

TEST_F(ClientFault, GarbageResponsesAreLoggedAndDispatchGoesOn) {
  theAdmin->currentAppl = &faulty;
  traceQueues = true;
  const std::string bytes = everyByte();
  const std::string initWithGarbage = std::string("init \x01\xfe");
  Recorder::queueResponses(
      {bytes, "   ", std::string(100000, 'x'), initWithGarbage, "init", "3j4"});

  onResponses();

  // Only the lines whose first word is "init" call the method, each with the line after it.
  EXPECT_THAT(initCalls, ElementsAre("init", "3j4"));
  const std::string log = logText();
  for (const std::string& line : {bytes, std::string("   "), initWithGarbage})
    EXPECT_THAT(log, HasSubstr("\t'" + line + "'\n"));
  EXPECT_THAT(textsOf(queueLog[0]), IsEmpty()) << "the pass empties its logs";
  EXPECT_THAT(Recorder::pendingResponses(), IsEmpty());
}
