// Two client applications in one module, each with a method of the same name: every Sub joins
// the application declared before it, so each answers with its own text.

#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "core/String.h"

namespace {

void firstInit(const String&) { traceQueues = true; }
void firstPing(const String&) { addResult("pong from pairFirst"); }
void secondInit(const String&) { traceQueues = true; }
void secondPing(const String&) { addResult("pong from pairSecond"); }

Appl first("pairFirst");
Sub firstInitSub("init", firstInit);
Sub firstPingSub("ping", firstPing);
Appl second("pairSecond");
Sub secondInitSub("init", secondInit);
Sub secondPingSub("ping", secondPing);

} // namespace
