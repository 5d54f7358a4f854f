/*
 * Builds the line in a local string, so the stream gets it in one insertion.
 */
#include "core/Warning.h"

namespace kanvo {

static_assert(Warning::prefix.substr(0, Warning::program.size()) == Warning::program);

Warning::~Warning() {
  std::string line(prefix);
  line += std::move(text).str();
  line += '\n';
  to << line << std::flush;
}

} // namespace kanvo
