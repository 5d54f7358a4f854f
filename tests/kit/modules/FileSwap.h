#pragma once

// The response methods "swap FROM TO" and "copy FROM TO" of the tests' modules: swap renames
// FROM over TO, as a rebuild puts a new module file over the old one; copy writes FROM's bytes
// into TO in place, as cp does. Both run inside the running program, so that a test knows at
// which line of its events the file changed.

#include "client/ApplAdmin.h"
#include "core/String.h"

#include <cstdio>
#include <fstream>

namespace {

inline void swapFiles(const String& paths) {
  if (std::rename(paths.word(0).text(), paths.word(1).text()) != 0)
    addResult("could not rename " + paths);
}

inline void copyFiles(const String& paths) {
  std::ifstream from(paths.word(0).text(), std::ios::binary);
  std::ofstream to(paths.word(1).text(), std::ios::binary | std::ios::trunc);
  if (!(to << from.rdbuf())) addResult("could not copy " + paths);
}

} // namespace
