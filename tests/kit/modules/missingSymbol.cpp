// A module that needs a function the program does not have: loading it must fail with the
// dynamic loader's reason, before any of its objects is made.

#include "client/Appl.h"
#include "core/String.h"

void partOfAnotherProgram(const String& argument);

namespace {

void ping(const String& argument) { partOfAnotherProgram(argument); }

Appl application("missingSymbolApp");
Sub pingSub("ping", ping);

} // namespace
