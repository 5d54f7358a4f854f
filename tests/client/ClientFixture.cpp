/*
 * Puts the client's global state back to a known start around each ClientTest. SetUp makes sure an
 * administrator exists, resets the dialog state and trail, and starts a recording session, which
 * TearDown ends. The lookup helpers walk the current administrator's list, and selectFresh builds
 * on them.
 */
#include "tests/client/ClientFixture.h"

#include "client/DialogSeam.h"
#include "core/ListItems.h"
#include "tests/client/TestApps.h"
#include "tests/support/PrivateWorkingDirectory.h"
#include "tests/support/RecordingSession.h"

#include <utility>

namespace kanvo {

namespace {

[[maybe_unused]] ::testing::Environment* const privateDirectory =
    ::testing::AddGlobalTestEnvironment(new PrivateWorkingDirectory("client_tests"));

// The registry as static initialisation left it, kept for remaking the administrator.
const List<Ptr<Appl>>& registered() {
  // Copied on the first call only, which therefore needs a non-null theAdmin.
  static const List<Ptr<Appl>> applications = theAdmin->applications;
  return applications;
}

} // namespace

void ClientTest::SetUp() {
  // Must come before the null check, so that the copy is taken before a test can shut the
  // administrator down.
  registered();
  if (theAdmin == nullptr) {
    theAdmin = new ApplAdmin;
    theAdmin->applications = registered();
  }
  theAdmin->dialog = nullptr;
  dialogSeam = DialogSeam{};
  engine = startRecordingSession();
  testApps::trail.clear();
}

void ClientTest::TearDown() {
  if (theAdmin != nullptr) theAdmin->dialog = nullptr;
  endRecordingSession(engine);
  engine = nullptr;
  dialogSeam = DialogSeam{};
}

void ClientTest::truncateLog() { restartClientLog(); }

std::string ClientTest::logText() { return clientLogText(); }

int ClientTest::indexOf(const char* name) {
  int index = 0;
  for (const Ptr<Appl>& application : ListItems(theAdmin->applications)) {
    // With tracer, abc, quiet and other registered, "quiet" gives 2.
    if (application->name == name) return index;
    ++index;
  }
  return -1;
}

Appl* ClientTest::applNamed(const char* name) {
  for (const Ptr<Appl>& application : ListItems(theAdmin->applications)) {
    if (application->name == name) return application.get();
  }
  return nullptr;
}

void ClientTest::selectFresh(const char* name) {
  const int index = indexOf(name);
  // Stops here on -1, so selectAppl never gets it; the assertion leaves this helper, not the
  // calling test.
  ASSERT_GE(index, 0) << name;
  theAdmin->selectAppl(index);
  ASSERT_EQ(theAdmin->currentAppl->name.text(), std::string(name));
  Recorder::clearCalls();
  testApps::trail.clear();
  truncateLog();
}

} // namespace kanvo
