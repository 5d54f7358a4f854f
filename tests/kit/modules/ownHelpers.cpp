// A module whose helpers are named like functions of the program: a mulDiv of its own, and
// one with the very name (namespace and all) of the program's. Each call must reach the
// module's own function; the answers say which one ran.

#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "core/String.h"

int mulDiv(int a, int b, int c) { return a * b + c; }

namespace kanvo {

int mulDiv(int a, int b, int c) { return a + b + c; }

} // namespace kanvo

namespace {

void init(const String&) { traceQueues = true; }

void ping(const String&) {
  addResult("own mulDiv " + String(mulDiv(6, 7, 2)));
  addResult("own kanvo::mulDiv " + String(kanvo::mulDiv(6, 7, 2)));
}

Appl application("ownHelpers");
Sub initSub("init", init);
Sub pingSub("ping", ping);

} // namespace
