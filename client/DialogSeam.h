#pragma once

#include "core/List.h"
#include "core/String.h"

class CRunKanvoDlg;
class KVIfc;

namespace kanvo {

// DialogSeam is how the administrator reaches the Client Manager dialog without depending on
// the library that builds it. A seam, as ProgramSeam and DriverSeam are: the room below calls
// through it what the room above fills in. The manager fills it in at start-up, before the
// engine can ask for the dialog; tests fill in their own. Unset entries mean there is no
// dialog to open.
struct DialogSeam {
  /// Constructs a dialog for \p engine (not yet shown).
  CRunKanvoDlg* (*construct)(KVIfc* engine) = nullptr;
  /// Creates the dialog's modeless window and shows it.
  void (*create)(CRunKanvoDlg* dialog) = nullptr;
  /// Shows what the last dispatch pass saw: the three queue logs.
  void (*refreshQueues)(CRunKanvoDlg* dialog, const List<String> (&logs)[3]) = nullptr;
};

/// The seam in force.
extern DialogSeam dialogSeam;

} // namespace kanvo
