#pragma once

#include "client/Appl.h"
#include "client/QueueLogEnd.h"
#include "core/List.h"
#include "core/LogFile.h"
#include "core/Points.h"
#include "core/String.h"

class CRunKanvoDlg;
class KVIfc;

// ApplAdmin connects the engine with the client applications. It holds the engine (not
// owned), the registered applications, the current one and the open dialog (not owned). Its
// dispatch pass reads the engine's responses and results, calls the current application's
// methods, traces the queues to clientLog and refreshes the dialog. It does not own the
// applications, never talks to the dialog except through DialogSeam, and never throws: a
// method that throws ends its pass, named in the engine's log, on the error stream and in the
// result log.
class ApplAdmin {
public:
  /// No engine, no current application, no applications, no dialog.
  ApplAdmin();
  /// Logs its end and releases the application list (not the applications).
  ~ApplAdmin();
  ApplAdmin(const ApplAdmin&) = delete;
  ApplAdmin& operator=(const ApplAdmin&) = delete;

  /// Stores \p engine, writes the two hooks into it and logs; lists methods when tracing.
  void attach(KVIfc* engine);
  /// Makes application \p index current (negative: none), retitles, logs, runs a pass.
  void selectAppl(int index);
  /// Adds \p line at the end of queue log \p log (0 responses, 1 requests, 2 results).
  void addToLog(int log, const String& line);
  /// Empties the result, the request and the response log, in this order.
  void emptyLogs();

  KVIfc* engine;
  Appl* currentAppl;
  List<Ptr<Appl>> applications;
  CRunKanvoDlg* dialog;

private:
  // Where each queue log ends, as this administrator, their only writer, left it.
  QueueLogEnd logEnds[3];
};

/// The one administrator; null before the first registration and after the shutdown.
extern ApplAdmin* theAdmin;
/// The response log, the request log and the result log of the current pass.
extern List<String> queueLog[3];
/// When true, every pass writes the three logs to clientLog.
extern bool traceQueues;
/// client_log.txt in the working directory, emptied at each start; the file is made with the
/// first line written to it.
extern LogFile clientLog;

/// The response hook: one dispatch pass.
void onResponses();
/// The manager hook: true opens the dialog, false destroys the administrator. Always true.
bool onManager(bool open);
/// Appends \p line to the result log.
void addResult(const String& line);
/// Runs \p query + ";" at once and joins up to 1000 result lines with blanks.
[[nodiscard]] String queryResults(const String& query);
/// KVIfc::LoadImageA on the administrator's engine.
void loadImage(const String& path);
/// KVIfc::Post on the administrator's engine.
void postPoint(const VX& point, float t);
