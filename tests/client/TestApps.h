#pragma once

#include "client/Appl.h"

#include <string>
#include <vector>

namespace kanvo {

// The applications this test binary registers, all in one unit so their order is fixed:
// "tracer" (methods that talk to the administrator), "abc" (methods a, b, c), "quiet" (none)
// and "other" (one "init"). Every method called appends "name(argument)" to the trail.
namespace testApps {

extern Appl tracer;
extern Appl abc;
extern Appl quiet;
extern Appl other;

/// The methods called so far, as "name(argument)".
extern std::vector<std::string> trail;

/// What a static object of default priority saw when it was made: clientLog open, the three
/// queue logs constructed, no tracing.
extern bool logOpenAtStart;
extern bool queueLogsMadeAtStart;
extern bool traceOffAtStart;

} // namespace testApps

} // namespace kanvo
