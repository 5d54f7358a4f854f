#pragma once

namespace kanvo {

// The manager's side of the dialog seam. The administrator opens the Client Manager dialog
// through DialogSeam, so that the client library does not depend on the dialog's; start-up
// fills the seam in with the functions below. They also keep the one dialog object made last:
// a closed dialog stays hidden until the next one is made or the canvas loop has ended, when
// it is deleted (never from inside one of its own handlers).

/// Registers the program's resources, fills in dialogSeam and the program's command that
/// applies requests as the dialog does.
void installClientManager();
/// Deletes the dialog made last, open or closed; called after the canvas loop has ended.
void releaseClientManager();

} // namespace kanvo
