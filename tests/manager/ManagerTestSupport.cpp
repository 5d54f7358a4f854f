#include "tests/manager/ManagerTestSupport.h"

#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "manager/RunKanvoApp.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/help/HelpMgr.h"
#include "tests/support/DialogToolkit.h"
#include "tests/support/FileText.h"
#include "tests/support/PrivateWorkingDirectory.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kanvo {

namespace {

// "two" sends two queued requests, as an application answering a response does; "pick" adds a
// result line naming its argument.
void sendTwo(const String&) {
  Appl::sendRequest("first;", false);
  Appl::sendRequest("second;", false);
}
void pick(const String& argument) { addResult("picked " + argument); }

Appl alpha("alpha");
Sub alphaTwo("two", &sendTwo);
Sub alphaPick("pick", &pick);
Appl beta("beta");

// The program's application object: the dialog loads its icon through it, and the start-up
// tests run its InitInstance.
CRunKanvoApp testProgram;

// Absolute, because the image dialog changes the current folder.
std::filesystem::path logPath = std::filesystem::absolute("client_log.txt");

// ctest runs each test in a process of its own, several at once, all started in the same
// folder, and every one of them truncates client_log.txt there as it starts. So each process
// moves to a folder of its own first (registered before the toolkit, so it is set up before it
// and removed after it).
[[maybe_unused]] ::testing::Environment* const privateDirectory =
    ::testing::AddGlobalTestEnvironment(new PrivateWorkingDirectory("manager_tests"));

// The toolkit lives for the whole test program; modal windows answer from the tests' queue and
// the help viewer stays closed, so nothing waits for a person. The log is opened anew in the
// private folder before any test runs.
[[maybe_unused]] ::testing::Environment* const toolkit =
    ::testing::AddGlobalTestEnvironment(new DialogToolkit(
        "kanvo_manager_tests", [] { logPath = std::filesystem::absolute("client_log.txt"); }));

} // namespace

const char* const testApplicationNames[2] = {"alpha", "beta"};

void freshAdministrator() {
  delete theAdmin;
  theAdmin = new ApplAdmin;
  theAdmin->applications.append(Ptr<Appl>(&alpha));
  theAdmin->applications.append(Ptr<Appl>(&beta));
}

LogTail::LogTail() {
  clientLog.flush();
  std::error_code ignored;
  start = static_cast<long>(std::filesystem::file_size(logPath, ignored));
  if (ignored) start = 0;
}

std::string LogTail::text() const {
  clientLog.flush();
  std::ifstream file(logPath, std::ios::binary);
  file.seekg(start);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

} // namespace kanvo
