#include "tests/faults/FaultFixture.h"

#include "client/ApplAdmin.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/recorder/Recorder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::filesystem::path& privateDirectory() {
  static std::filesystem::path directory;
  return directory;
}

class PrivateDirectory : public ::testing::Environment {
public:
  void SetUp() override {
    char pattern[] = "/tmp/kanvo_fault_tests.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    privateDirectory() = pattern;
    home = std::filesystem::current_path();
    std::filesystem::current_path(privateDirectory());
  }
  void TearDown() override {
    std::filesystem::current_path(home);
    std::error_code ignored;
    std::filesystem::remove_all(privateDirectory(), ignored);
  }

private:
  std::filesystem::path home;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new PrivateDirectory);

void truncateLog() {
  clientLog.close();
  clientLog.clear();
  clientLog.open("client_log.txt", std::ios::out | std::ios::trunc);
}

} // namespace

void FaultTest::SetUp() {
  if (theAdmin == nullptr) theAdmin = new ApplAdmin;
  theAdmin->currentAppl = nullptr;
  traceQueues = false;
  for (List<String>& log : queueLog) log.clear();
  Recorder::reset();
  ScriptedUi::setScripted(true);
  ScriptedUi::reset();
  engine = new KVIfc;
  theAdmin->attach(engine);
  Recorder::clearCalls();
  truncateLog();
}

void FaultTest::TearDown() {
  theAdmin->engine = nullptr;
  theAdmin->currentAppl = nullptr;
  delete engine;
  engine = nullptr;
  traceQueues = false;
  Recorder::reset();
  ScriptedUi::reset();
}

std::string FaultTest::logText() {
  clientLog.flush();
  return readFile("client_log.txt");
}

std::vector<std::string> FaultTest::entries(const List<String>& log) {
  std::vector<std::string> lines;
  for (List<String>::Iter at(log); at.cur != nullptr; at.advance())
    lines.push_back(at.item().text());
  return lines;
}

void FaultTest::writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string FaultTest::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string FaultTest::workingDirectory() { return privateDirectory().string(); }
