/*
 * Brackets a test with a fresh engine on the global administrator. The start resets the shared
 * recorder, queue logs and client log, then hands the engine to the caller, who passes it to the
 * end function for deletion.
 */
#include "tests/support/RecordingSession.h"

#include "client/ApplAdmin.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/recorder/Recorder.h"
#include "tests/support/FileText.h"

namespace kanvo {

KVIfc* startRecordingSession() {
  theAdmin->currentAppl = nullptr;
  traceQueues = false;
  for (List<String>& log : queueLog) log.clear();
  Recorder::reset();
  ScriptedUi::setScripted(true);
  ScriptedUi::reset();
  KVIfc* const engine = new KVIfc;
  theAdmin->attach(engine);
  // Attaching is recorded too; a test sees only the calls of its own.
  Recorder::clearCalls();
  restartClientLog();
  return engine;
}

void endRecordingSession(KVIfc* engine) {
  if (theAdmin != nullptr) {
    // The administrator must not keep a pointer to the engine deleted below.
    theAdmin->engine = nullptr;
    theAdmin->currentAppl = nullptr;
  }
  delete engine;
  traceQueues = false;
  Recorder::reset();
}

void restartClientLog() { reopenEmpty(clientLog, "client_log.txt"); }

std::string clientLogText() {
  clientLog.flush();
  return readFile("client_log.txt");
}

} // namespace kanvo
