#include "tests/client/TestApps.h"

#include "client/ApplAdmin.h"
#include "client/Script.h"

namespace kanvo {

namespace testApps {

std::vector<std::string> trail;
bool logOpenAtStart = false;
bool queueLogsMadeAtStart = false;
bool traceOffAtStart = false;

namespace {

void note(const char* method, const String& argument) {
  trail.push_back(std::string(method) + "(" + argument.text() + ")");
}

// Made at the default priority, like an application: everything it relies on must exist.
struct StartProbe {
  StartProbe() {
    logOpenAtStart = clientLog.is_open();
    queueLogsMadeAtStart = true;
    for (const List<String>& log : queueLog) queueLogsMadeAtStart &= log.anch != nullptr;
    traceOffAtStart = !traceQueues;
  }
} startProbe;

void init(const String& a) { note("init", a); }

// As the figure demonstration's pivot: an immediate query, then two queued requests.
void pivot(const String& a) {
  note("pivot", a);
  const String answer = queryResults("oscar orient");
  Appl::sendRequest("oscar orient " + a + " " + answer.word(1) + ";", false);
  Appl::sendRequest("hand figure 0 60j80;", false);
}

void close(const String& a) {
  note("Close", a);
  theAdmin->selectAppl(-1);
}

void select(const String& a) {
  note("select", a);
  theAdmin->selectAppl(a.toInt());
}

void result(const String& a) {
  note("note", a);
  addResult(a);
}

// Sends "close;" (a test makes the engine shut the client down on it), then tries every way
// of reaching the administrator again.
void quit(const String& a) {
  note("quit", a);
  Appl::sendRequest("close;", false);
  addResult("late result");
  Appl::sendRequest("late request;", false);
  Appl::sendRequest("late query;", true);
  (void)queryResults("late query"); // only that a late query does no harm
  loadImage("late.bmp");
  postPoint(VX{1, 2}, 1.0f);
  openScript("late.kvs");
  saveScript("late.kvs");
}

void dupFirst(const String& a) { note("dup-first", a); }
void dupSecond(const String& a) { note("dup-second", a); }
void a(const String& arg) { note("a", arg); }
void b(const String& arg) { note("b", arg); }
void c(const String& arg) { note("c", arg); }
void otherInit(const String& arg) { note("other.init", arg); }

} // namespace

Appl tracer("tracer");
Sub tracerInit("init", init);
Sub tracerPivot("pivot", pivot);
Sub tracerClose("Close", close);
Sub tracerSelect("select", select);
Sub tracerNote("note", result);
Sub tracerQuit("quit", quit);
Sub tracerDupFirst("dup", dupFirst);
Sub tracerDupSecond("dup", dupSecond);
Sub tracerUnset("unset", nullptr);

Appl abc("abc");
Sub abcA("a", a);
Sub abcB("b", b);
Sub abcC("c", c);

Appl quiet("quiet");

Appl other("other");
Sub otherInitSub("init", otherInit);

} // namespace testApps

} // namespace kanvo
