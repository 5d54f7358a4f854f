#pragma once

#include "core/List.h"
#include "core/String.h"

class CRunKanvoDlg;
class KVIfc;

namespace kanvo {

// DialogHooks is how the administrator reaches the Client Manager dialog without depending on
// the library that builds it: the manager fills these in at start-up, before the engine can
// ask for the dialog; tests fill in their own. Unset hooks mean there is no dialog to open.
struct DialogHooks {
  /// Constructs a dialog for \p engine (not yet shown).
  CRunKanvoDlg* (*construct)(KVIfc* engine) = nullptr;
  /// Creates the dialog's modeless window and shows it.
  void (*create)(CRunKanvoDlg* dialog) = nullptr;
  /// Shows what the last dispatch pass saw: the three queue logs.
  void (*refreshQueues)(CRunKanvoDlg* dialog, const List<String> (&logs)[3]) = nullptr;
};

/// The hooks in force.
extern DialogHooks dialogHooks;

} // namespace kanvo
