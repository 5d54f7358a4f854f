// mapsProbe: an application that says, when chosen, whether the Python interpreter is mapped
// into the program, from the program's own memory map.

#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "core/String.h"

#include <fstream>
#include <string>

namespace {

void init(const String&) {
  std::ifstream maps("/proc/self/maps");
  bool python = false;
  for (std::string line; std::getline(maps, line);)
    python = python || line.find("libpython") != std::string::npos;
  traceQueues = true;
  addResult(python ? "python mapped: yes" : "python mapped: no");
}

Appl application("mapsProbe");
Sub initSub("init", init);

} // namespace
