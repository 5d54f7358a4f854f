#pragma once

#include "platform/framework/CString.h"
#include "platform/framework/WinTypes.h"

namespace kanvo {

class CDialog;

// CDataExchange carries one direction of a dialog's data exchange: from the controls into the
// fields (m_bSaveAndValidate true) or from the fields into the controls.
class CDataExchange {
public:
  CDataExchange(CDialog* dialog, BOOL saveAndValidate)
      : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  CDialog* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
};

/// The text of edit control \p id with \p value ("\r\n" line breaks).
void DDX_Text(CDataExchange* pDX, int id, CString& value);
/// List box \p id: from it, the selected line ("" for none); to it, select the first line that
/// begins with \p value.
void DDX_LBString(CDataExchange* pDX, int id, CString& value);
/// The selected index of combo box \p id (-1 for none).
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);

} // namespace kanvo
