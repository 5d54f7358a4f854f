#pragma once

#include "platform/framework/WinTypes.h"

namespace kanvo {

// WorkArea is the part of the screen that windows keep to (the screen without its panels), and
// the one rule for fitting a window into it: a window keeps its size and moves by just as much
// as it must to lie inside; one larger than the area keeps its left or top edge at the area's.
// It computes; it moves no window.
class WorkArea {
public:
  /// \p window moved just enough to lie inside \p area.
  [[nodiscard]] static RECT fitted(RECT window, RECT area);
};

} // namespace kanvo
