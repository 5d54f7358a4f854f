#include "manager/RunKanvoApp.h"

namespace kanvo {

// The one application object. It is made after clientLog (priority 101) and the queue logs
// (102), and before the applications, which register at their own priorities from 110 to 150
// (apps/ApplOrder.h); static destruction runs in the reverse order, so clientLog is closed last.
__attribute__((init_priority(103))) CRunKanvoApp theApp;

} // namespace kanvo
