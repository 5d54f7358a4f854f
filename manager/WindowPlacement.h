#pragma once

#include "platform/framework/WinTypes.h"

namespace kanvo {

class CWnd;

// Placement of top-level windows relative to their parent: the Client Manager dialog opens at
// a fixed offset from its owner (or at fixed screen coordinates when it has none), and is then
// kept on the screen. The helpers work in screen coordinates and never change a window's size
// or stacking order.

/// \p point plus the left and top of \p window's screen rectangle.
[[nodiscard]] POINT offsetByWindowOrigin(POINT point, const CWnd* window);
/// Moves \p window's top-left corner to \p point, taken relative to the parent's top-left
/// corner when there is a parent, else as screen coordinates; size and Z order are kept.
void placeRelativeToParent(CWnd* window, POINT point);
/// Moves \p window just enough to lie inside the screen's work area; a window that lies inside
/// already stays where it is.
void keepInWorkArea(CWnd* window);

} // namespace kanvo
