// reloadApp: one source built twice, as version 1 and version 2 (RELOAD_APP_VERSION), so that
// a test can replace the module file with the other version and reload it. Each version says
// which it is in every answer; a counter shows whether the module's static state started
// afresh. "swap" renames one file over another, as a rebuild does. Version 2 registers one
// application more. The count is written by std::to_string, whose inline function-local static
// g++ makes a unique symbol unless told not to: such a module must reload as well.

#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "core/String.h"
#include "tests/kit/modules/FileSwap.h"

#include <string>

#ifndef RELOAD_APP_VERSION
#error "RELOAD_APP_VERSION must say which version this is"
#endif

namespace {

int counted = 0;

String version() { return "version " + String(RELOAD_APP_VERSION); }

void init(const String&) {
  traceQueues = true;
  Appl::sendRequest("marker text \"" + version() + "\";", false);
  addResult("reloadApp init, " + version());
}

void count(const String&) {
  ++counted;
  addResult("reloadApp " + version() + " count " + std::to_string(counted).c_str());
}

Appl application("reloadApp");
Sub initSub("init", init);
Sub countSub("count", count);
Sub swapSub("swap", swapFiles);
Appl second("reloadSecond" + String(RELOAD_APP_VERSION));
#if RELOAD_APP_VERSION == 2
// The new build has one application more, which the box must list as well.
Appl third("reloadThird");
#endif

} // namespace
