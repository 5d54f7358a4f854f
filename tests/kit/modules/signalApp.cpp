// signalApp: a method that sends the program a signal that ends it, named by its argument
// ("TERM", "INT" or "HUP"), as a person's kill or Ctrl+C in the terminal would; and one that
// answers, to show which responses still ran.

#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "core/String.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace {

void init(const String&) { traceQueues = true; }

void end(const String& name) {
  const char* text = name.text();
  const int number = std::strcmp(text, "INT") == 0   ? SIGINT
                     : std::strcmp(text, "HUP") == 0 ? SIGHUP
                                                     : SIGTERM;
  kill(getpid(), number);
}

void answer(const String& argument) { addResult("signalApp answers " + argument); }

Appl application("signalApp");
Sub initSub("init", init);
Sub endSub("end", end);
Sub answerSub("answer", answer);

} // namespace
