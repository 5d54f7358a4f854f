// A module with response methods but no application. Its methods must not join the
// application registered before it; the program names the module as registering none.

#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "core/String.h"

namespace {

void stray(const String&) { addResult("a stray method ran"); }

Sub straySub("ping", stray);

} // namespace
