/*
 * Brackets each test with a recording session: SetUp keeps the engine that starting it returns,
 * and TearDown passes the same engine back to end it.
 */
#include "tests/faults/FaultFixture.h"

#include "client/ApplAdmin.h"
#include "platform/framework/ScriptedUi.h"
#include "tests/support/PrivateWorkingDirectory.h"
#include "tests/support/RecordingSession.h"

namespace kanvo {

namespace {

// The probe directories of the log faults are made inside this one.
PrivateWorkingDirectory* const privateDirectory = static_cast<PrivateWorkingDirectory*>(
    ::testing::AddGlobalTestEnvironment(new PrivateWorkingDirectory("fault_tests")));

} // namespace

void FaultTest::SetUp() {
  // Made only when there is none, so tests in one process can share an administrator and must not
  // count on a fresh one.
  if (theAdmin == nullptr) theAdmin = new ApplAdmin;
  engine = startRecordingSession();
}

void FaultTest::TearDown() {
  endRecordingSession(engine);
  engine = nullptr;
  ScriptedUi::reset();
}

std::string FaultTest::logText() { return clientLogText(); }

std::string FaultTest::workingDirectory() { return privateDirectory->path().string(); }

} // namespace kanvo
