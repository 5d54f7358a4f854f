// throwingApp: response methods that throw, a standard exception and one of no standard type,
// beside one that answers. A throwing method must end its pass, not the program.

#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "core/String.h"

#include <vector>

namespace {

void init(const String&) { traceQueues = true; }

void at(const String&) {
  const std::vector<int> none;
  addResult("throwingApp reads " + String(none.at(5)));
}

void odd(const String&) { throw 42; }

void answer(const String& argument) { addResult("throwingApp answers " + argument); }

Appl application("throwingApp");
Sub initSub("init", init);
Sub atSub("at", at);
Sub oddSub("odd", odd);
Sub answerSub("answer", answer);

} // namespace
