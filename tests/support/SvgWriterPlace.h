#pragma once

#include "platform/engine/canvas/SvgWriterModule.h"

namespace kanvo {

// The export's SVG writer module where the build made it, for every test program that includes
// this: a test program does not lie beside the module, and the program itself carries no path
// of the build to find it by (the build gives KANVO_SVG_WRITER_BUILT to test programs only).
[[maybe_unused]] inline const bool svgWriterPlaceNamed = [] {
  SvgWriterModule::lookAlsoIn(KANVO_SVG_WRITER_BUILT);
  return true;
}();

} // namespace kanvo
