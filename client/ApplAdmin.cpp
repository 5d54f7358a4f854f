#include "client/ApplAdmin.h"

#include "client/AdminState.h"
#include "client/DialogSeam.h"
#include "client/KVIfc.h"
#include "core/ListItems.h"
#include "core/Warning.h"

#include <exception>
#include <iostream>
#include <iterator>
#include <optional>
#include <ostream>
#include <utility>

// The program's own helpers behind the kit's functions.
using kanvo::dialogSeam;
using kanvo::ListItems;

// The order of static construction is part of the program: clientLog opens first (priority
// 101), then the three queue logs are made (102), then the manager's application object (103),
// then the applications at the priorities of apps/ApplOrder.h (110 and on), which may already
// use all of them. Static
// destruction runs in reverse, so clientLog closes last and still takes the lines written while
// the rest of the program winds down. The file itself is made with the first line written, so a
// run that writes nothing (the usage text) leaves none behind. When client_log.txt cannot be
// opened (a read-only working directory) one line on the standard error stream says so and
// every write to it is dropped: the program runs on without a log.
__attribute__((init_priority(101)))
LogFile clientLog("client_log.txt", std::ios::out | std::ios::trunc);
__attribute__((init_priority(102))) List<String> queueLog[3];

bool traceQueues = false;
ApplAdmin* theAdmin = nullptr;

namespace {

const char* const logNames[3] = {"response", "request", "result"};

// Every call out of the client (a response method, the engine, the dialog) may end in the
// manager hook's shutdown, which destroys the administrator. Whoever holds a pointer to it
// asks a watch made before such a call and, when it is gone, touches it no more. Only the
// administrator in force can be shut down, so a watch on any other never fires.
class ShutdownWatch {
public:
  explicit ShutdownWatch(const ApplAdmin* admin) : admin(admin), current(theAdmin == admin) {}
  bool gone() const { return current && theAdmin != admin; }

private:
  const ApplAdmin* admin;
  bool current;
};

void writeTrace() {
  clientLog << "\nClient response----:\n";
  for (int i = 0; i < 3; ++i) {
    const ListItems lines(queueLog[i]);
    if (lines.begin() == lines.end()) continue;
    clientLog << "Queue of type: " << logNames[i] << std::endl;
    for (const String& line : lines) clientLog << "\t'" << line << "'\n";
  }
  // The whole pass reaches the file as it ends: a crash in the next one loses nothing of it,
  // and the log can be read while the program runs.
  clientLog.flush();
}

void clearLogs() {
  queueLog[2].clear();
  queueLog[1].clear();
  queueLog[0].clear();
}

/// How many dispatch passes are running, nested ones counted.
int passesRunning = 0;

// Counts a pass while it runs, whichever way it returns.
class RunningPass {
public:
  RunningPass() { ++passesRunning; }
  ~RunningPass() { --passesRunning; }
  RunningPass(const RunningPass&) = delete;
  RunningPass& operator=(const RunningPass&) = delete;
};

/// The method being called now.
kanvo::MethodCall calling;

// Says which method is called while it runs, and which one again once it has returned.
class CallingMethod {
public:
  CallingMethod(const Appl& application, const Sub& method)
      : outer(std::exchange(calling, kanvo::MethodCall{&application, &method})) {}
  ~CallingMethod() { calling = outer; }
  CallingMethod(const CallingMethod&) = delete;
  CallingMethod& operator=(const CallingMethod&) = delete;

private:
  kanvo::MethodCall outer;
};

// What a method that threw is called in every report of it.
String methodFailure(const Appl& application, const Sub& method, const char* what) {
  return "method '" + method.name + "' of application '" + application.name + "' failed: " + what;
}

// Calls the current application's method named by word 0 of the response, if there is one.
// A method that throws is a fault of its application, not of the program: what it threw comes
// back as the text that names it, and the caller ends the pass.
std::optional<String> dispatch(ApplAdmin* admin, const String& response, const String& argument) {
  Appl* const application = admin->currentAppl;
  if (application == nullptr) return std::nullopt;
  Sub* sub = application->findSub(response.word(0));
  if (sub == nullptr) return std::nullopt;
  // Both records outlive the call: they are static objects of the application, and the
  // loader swaps no module while a pass runs.
  try {
    const CallingMethod call(*application, *sub);
    sub->callback(argument);
  } catch (const std::exception& thrown) {
    return methodFailure(*application, *sub, thrown.what());
  } catch (...) {
    return methodFailure(*application, *sub, "an exception of no standard type");
  }
  return std::nullopt;
}

// Names a failed method on the error stream, in the engine's log and, while the administrator
// that ran it is in force, in the result log, so that the dialog's Result list shows it.
void tellFailure(ApplAdmin* admin, KVIfc* engine, const String& failure,
                 const ShutdownWatch& watch) {
  kanvo::Warning() << failure;
  const String line = "Error: " + failure;
  engine->Log(line);
  if (!watch.gone()) admin->addToLog(2, line);
}

} // namespace

ApplAdmin::ApplAdmin() : engine(nullptr), currentAppl(nullptr), dialog(nullptr) {}

ApplAdmin::~ApplAdmin() { clientLog << "Application administrator now destroyed" << std::endl; }

void ApplAdmin::attach(KVIfc* engine) {
  this->engine = engine;
  if (engine == nullptr) return;
  // Typed fields: the engine's original contract names raw 32-bit offsets 8 and 12, which on a
  // 64-bit platform would overwrite the engine's own pointer.
  engine->responseHook = &onResponses;
  engine->managerHook = &onManager;
  const ShutdownWatch watch(this);
  engine->Log("Client admininistrator initiated");
  if (watch.gone() || !traceQueues) return;
  for (const Ptr<Appl>& application : ListItems(applications)) application->listMethods();
}

void ApplAdmin::addToLog(int log, const String& line) { logEnds[log].add(queueLog[log], line); }

void ApplAdmin::emptyLogs() {
  clearLogs();
  for (QueueLogEnd& end : logEnds) end.forget();
}

void ApplAdmin::selectAppl(int index) {
  const ShutdownWatch watch(this);
  if (engine != nullptr) engine->Clear();
  if (watch.gone()) return;
  if (index < 0) {
    currentAppl = nullptr;
  } else {
    const ListItems registered(applications);
    const auto at = std::ranges::next(registered.begin(), index, registered.end());
    if (at != registered.end()) currentAppl = at->get();
  }
  const String title = currentAppl != nullptr ? currentAppl->name : String("untitled");
  clientLog << "\n------- Application begins: " << title << std::endl;
  if (engine == nullptr) return;
  // Held locally: the administrator may be gone after any of the engine's calls.
  KVIfc* const target = engine;
  target->SetTitle(title);
  if (watch.gone()) return;
  target->Log("Client application begins: " + title);
  if (watch.gone()) return;
  onResponses();
}

void onResponses() {
  ApplAdmin* const admin = theAdmin;
  if (admin == nullptr || admin->engine == nullptr) return;
  KVIfc* const engine = admin->engine;
  const ShutdownWatch watch(admin);
  const RunningPass running;

  // A line is taken before the method named by the line before it runs: a method that runs an
  // inner pass drains the queue, and this pass then goes on with the line it already holds.
  String response = engine->ResponseQ();
  while (!(response == "")) {
    const String argument = engine->ResponseQ();
    admin->addToLog(0, response);
    const std::optional<String> failed = dispatch(admin, response, argument);
    if (failed) tellFailure(admin, engine, *failed, watch);
    if (watch.gone()) {
      clearLogs();
      return;
    }
    if (failed) {
      // The failed method ends the pass: the line already taken for it is logged, the lines
      // still queued wait for the next pass, and this one ends as any pass does.
      if (!(argument == "")) admin->addToLog(0, argument);
      break;
    }
    response = argument;
  }

  for (String line = engine->ResultQ(); !(line == ""); line = engine->ResultQ())
    admin->addToLog(2, line);
  if (traceQueues) writeTrace();
  if (admin->dialog != nullptr && dialogSeam.refreshQueues != nullptr)
    dialogSeam.refreshQueues(admin->dialog, queueLog);
  admin->emptyLogs();
}

bool onManager(bool open) {
  ApplAdmin* const admin = theAdmin;
  if (!open) {
    // Null first, so that nothing called while the administrator winds down can reach it.
    theAdmin = nullptr;
    delete admin;
    return true;
  }
  if (admin == nullptr || admin->dialog != nullptr) return true;
  if (dialogSeam.construct == nullptr || dialogSeam.create == nullptr) return true;
  const ShutdownWatch watch(admin);
  CRunKanvoDlg* const dialog = dialogSeam.construct(admin->engine);
  if (watch.gone()) return true;
  admin->dialog = dialog;
  dialogSeam.create(dialog);
  return true;
}

void addResult(const String& line) {
  if (theAdmin == nullptr) return;
  theAdmin->addToLog(2, line);
}

String queryResults(const String& query) {
  if (theAdmin == nullptr || theAdmin->engine == nullptr) return String();
  // The engine outlives the administrator (start-up deletes it after the canvas loop), so
  // reading its answer is safe even if the query ended in a shutdown.
  KVIfc* const engine = theAdmin->engine;
  Appl::sendRequest(query + ";", true);
  String joined;
  for (int count = 0; count < 1000; ++count) {
    const String line = engine->ResultQ();
    if (line == "") break;
    if (count > 0) joined += " ";
    joined += line;
  }
  return joined;
}

void loadImage(const String& path) {
  if (theAdmin == nullptr || theAdmin->engine == nullptr) return;
  theAdmin->engine->LoadImageA(path);
}

void postPoint(const VX& point, float t) {
  if (theAdmin == nullptr || theAdmin->engine == nullptr) return;
  theAdmin->engine->Post(point, t);
}

int kanvo::currentApplicationPlace() {
  if (theAdmin == nullptr || theAdmin->currentAppl == nullptr) return -1;
  int place = 0;
  for (const Ptr<Appl>& application : ListItems(theAdmin->applications)) {
    if (application.get() == theAdmin->currentAppl) return place;
    ++place;
  }
  return -1;
}

bool kanvo::dispatchRunning() { return passesRunning > 0; }

kanvo::MethodCall kanvo::methodBeingCalled() { return calling; }
