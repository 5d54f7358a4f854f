// Applications whose names the application box shows already: one called like a built-in
// application, one called like the title of no application. Each says which it is in init.

#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "core/String.h"

namespace {

void moduleMyAppInit(const String&) {
  traceQueues = true;
  addResult("the module's myApp begins");
}

void untitledInit(const String&) {
  traceQueues = true;
  addResult("the module's untitled begins");
}

Appl myApp("myApp");
Sub myAppInitSub("init", moduleMyAppInit);
Appl untitled("untitled");
Sub untitledInitSub("init", untitledInit);

} // namespace
