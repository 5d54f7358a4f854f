// renamer: an application whose methods rename a file over another ("swap FROM TO") or write
// one into another in place ("copy FROM TO"), for the tests that replace a module file while
// another application is current.

#include "client/Appl.h"
#include "tests/kit/modules/FileSwap.h"

namespace {

Appl application("renamer");
Sub swapSub("swap", swapFiles);
Sub copySub("copy", copyFiles);

} // namespace
