// renamer: an application whose one method renames a file over another ("swap FROM TO"), for
// the tests that replace a module file while another application is current.

#include "client/Appl.h"
#include "tests/kit/modules/FileSwap.h"

namespace {

Appl application("renamer");
Sub swapSub("swap", swapFiles);

} // namespace
