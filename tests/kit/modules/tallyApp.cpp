// tallyApp: a client application of the tests' own, built as a module. It counts taps on a
// square and answers each with a request, a query and result lines that can only come out as
// expected if the module shares the program's administrator and logs: it names the current
// application through theAdmin, counts the requests of the running pass in the program's
// request log, and writes a line to the program's client log.

#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "core/String.h"

#include <utility>

namespace {

int taps = 0;

void send(const String& statement) { Appl::sendRequest(statement + ";", false); }

int requestsInThisPass() {
  int count = 0;
  for (List<String>::Iter at(std::as_const(queueLog[1])); at.cur != nullptr; at.advance()) ++count;
  return count;
}

void init(const String&) {
  traceQueues = true;
  send("tally box 20j20, det on, colour darkgreen");
  send("root link tally");
}

void tally(const String& point) {
  ++taps;
  send("tally text \"" + String(taps) + "\"");
  addResult("tally " + String(taps) + " at " + point);
  addResult("tally box is " + queryResults("tally box"));
  addResult("current application " + theAdmin->currentAppl->name);
  addResult("requests in this pass " + String(requestsInThisPass()));
  clientLog << "tallyApp writes to the client log" << std::endl;
}

Appl application("tallyApp");
Sub initSub("init", init);
Sub tallySub("tally", tally);

} // namespace
