#pragma once

#include "platform/framework/CString.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/WinTypes.h"

namespace kanvo {

// CComboBox is a drop-down list box: entries of text, at most one selected.
class CComboBox : public CWnd {
public:
  int AddString(LPCTSTR text);
  void ResetContent();
  [[nodiscard]] int GetCount() const;
  /// The selected index, or CB_ERR.
  [[nodiscard]] int GetCurSel() const;
  /// Selects entry \p index (-1: none).
  int SetCurSel(int index);
  void GetLBText(int index, CString& text) const;
};

} // namespace kanvo
