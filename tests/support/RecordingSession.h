#pragma once

#include "client/KVIfc.h"

#include <string>

namespace kanvo {

// A client session on the recording engine, as each test against it begins and ends one. The
// start leaves no current application, no tracing, empty queue logs, a clean recorder, scripted
// message boxes and file dialogs with nothing queued, a new engine attached to the
// administrator and an emptied client_log.txt in the working directory. The administrator
// itself, its applications and the dialog hooks are the caller's business.

/// Starts a session on the administrator there is and returns its new engine.
KVIfc* startRecordingSession();
/// Detaches and deletes \p engine, ends the tracing and empties the recorder.
void endRecordingSession(KVIfc* engine);
/// Empties client_log.txt: the log is opened anew in the working directory.
void restartClientLog();
/// The bytes of client_log.txt in the working directory so far (the log is flushed first).
std::string clientLogText();

} // namespace kanvo
