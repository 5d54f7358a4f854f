#pragma once

// The response method "swap FROM TO" of the tests' modules: renames FROM over TO, as a rebuild
// puts a new module file over the old one, from inside the running program, so that a test
// knows at which line of its events the file changed.

#include "client/ApplAdmin.h"
#include "core/String.h"

#include <cstdio>

namespace {

inline void swapFiles(const String& paths) {
  if (std::rename(paths.word(0).text(), paths.word(1).text()) != 0)
    addResult("could not rename " + paths);
}

} // namespace
