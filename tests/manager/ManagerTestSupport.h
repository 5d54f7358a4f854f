#pragma once

#include "client/KVIfc.h"
#include "tests/support/DialogControls.h"

#include <string>

namespace kanvo {

// What the manager's tests share: the toolkit (made once for the whole test program), the two
// test applications, a fresh administrator with them and a view of what client_log.txt
// received; the dialog's controls come from the support library's DialogControls.

/// The test applications in registration order: "alpha" (methods "two", "pick") and "beta".
extern const char* const testApplicationNames[2];

/// Replaces any administrator with a new one holding the test applications.
void freshAdministrator();

/// The text client_log.txt received from the moment this object was made.
class LogTail {
public:
  LogTail();
  /// Flushes the log and returns what was written since.
  std::string text() const;

private:
  long start;
};

} // namespace kanvo
