#pragma once

#include "platform/framework/CWnd.h"
#include "platform/framework/WinTypes.h"

namespace kanvo {

// CButton is a push button of a dialog.
class CButton : public CWnd {
public:
  /// Presses the button as a click would.
  void click();
};

} // namespace kanvo
