#include "tests/client/ClientFixture.h"

#include "client/DialogHooks.h"
#include "platform/framework/ScriptedUi.h"
#include "tests/client/TestApps.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Moves the process into a directory of its own before the first test and removes it after
// the last.
class PrivateDirectory : public ::testing::Environment {
public:
  void SetUp() override {
    char pattern[] = "/tmp/kanvo_client_tests.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory = pattern;
    home = std::filesystem::current_path();
    std::filesystem::current_path(directory);
  }
  void TearDown() override {
    std::filesystem::current_path(home);
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }

private:
  std::filesystem::path directory;
  std::filesystem::path home;
};

[[maybe_unused]] ::testing::Environment* const privateDirectory =
    ::testing::AddGlobalTestEnvironment(new PrivateDirectory);

// The registry as static initialisation left it, kept for remaking the administrator.
const List<Ptr<Appl>>& registered() {
  static const List<Ptr<Appl>> applications = theAdmin->applications;
  return applications;
}

} // namespace

void ClientTest::SetUp() {
  registered();
  if (theAdmin == nullptr) {
    theAdmin = new ApplAdmin;
    theAdmin->applications = registered();
  }
  theAdmin->currentAppl = nullptr;
  theAdmin->dialog = nullptr;
  dialogHooks = DialogHooks{};
  traceQueues = false;
  for (List<String>& log : queueLog) log.clear();
  Recorder::reset();
  ScriptedUi::setScripted(true);
  ScriptedUi::reset();
  engine = new KVIfc;
  theAdmin->attach(engine);
  Recorder::clearCalls();
  testApps::trail.clear();
  truncateLog();
}

void ClientTest::TearDown() {
  if (theAdmin != nullptr) {
    theAdmin->engine = nullptr;
    theAdmin->currentAppl = nullptr;
    theAdmin->dialog = nullptr;
  }
  delete engine;
  engine = nullptr;
  dialogHooks = DialogHooks{};
  traceQueues = false;
  Recorder::reset();
}

void ClientTest::truncateLog() {
  clientLog.close();
  clientLog.clear();
  clientLog.open("client_log.txt", std::ios::out | std::ios::trunc);
}

std::string ClientTest::logText() {
  clientLog.flush();
  return readFile("client_log.txt");
}

int ClientTest::indexOf(const char* name) {
  int index = 0;
  for (List<Ptr<Appl>>::Iter at(static_cast<const List<Ptr<Appl>>&>(theAdmin->applications));
       at.cur != nullptr; at.advance(), ++index) {
    if (at.item()->name == name) return index;
  }
  return -1;
}

Appl* ClientTest::applNamed(const char* name) {
  for (List<Ptr<Appl>>::Iter at(static_cast<const List<Ptr<Appl>>&>(theAdmin->applications));
       at.cur != nullptr; at.advance()) {
    if (at.item()->name == name) return at.item().get();
  }
  return nullptr;
}

std::vector<std::string> ClientTest::entries(const List<String>& log) {
  std::vector<std::string> lines;
  for (List<String>::Iter at(log); at.cur != nullptr; at.advance())
    lines.push_back(at.item().text());
  return lines;
}

void ClientTest::selectFresh(const char* name) {
  const int index = indexOf(name);
  ASSERT_GE(index, 0) << name;
  theAdmin->selectAppl(index);
  ASSERT_EQ(theAdmin->currentAppl->name.text(), std::string(name));
  Recorder::clearCalls();
  testApps::trail.clear();
  truncateLog();
}

void ClientTest::writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ClientTest::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
