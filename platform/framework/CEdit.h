#pragma once

#include "platform/framework/CWnd.h"
#include "platform/framework/WinTypes.h"

namespace kanvo {

// CEdit is an edit control; its text exchanges line breaks as "\r\n".
class CEdit : public CWnd {
public:
  /// Selects characters \p start to \p end (-1: to the end); scrolls the caret into view unless
  /// \p noScroll.
  void SetSel(int start, int end, BOOL noScroll = FALSE);
};

} // namespace kanvo
