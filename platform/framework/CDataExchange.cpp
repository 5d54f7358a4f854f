#include "platform/framework/CDataExchange.h"

#include "platform/framework/CComboBox.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"

#include <iostream>

namespace kanvo {

namespace {

// The control \p id of the exchanging dialog as wrapper type T, or null (reported) when there
// is none of that kind.
template <class T> T* control(CDataExchange* pDX, int id, const char* exchange) {
  if (pDX == nullptr || pDX->m_pDlgWnd == nullptr) return nullptr;
  auto* found = dynamic_cast<T*>(pDX->m_pDlgWnd->GetDlgItem(id));
  if (found == nullptr)
    std::cerr << exchange << ": the dialog has no fitting control " << id << '\n';
  return found;
}

} // namespace

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
  CWnd* wnd = control<CWnd>(pDX, id, "DDX_Text");
  if (wnd == nullptr) return;
  if (pDX->m_bSaveAndValidate != FALSE)
    wnd->GetWindowText(value);
  else
    wnd->SetWindowText(value);
}

void DDX_LBString(CDataExchange* pDX, int id, CString& value) {
  CListBox* list = control<CListBox>(pDX, id, "DDX_LBString");
  if (list == nullptr) return;
  if (pDX->m_bSaveAndValidate != FALSE) {
    const int selected = list->GetCurSel();
    if (selected == LB_ERR)
      value.Empty();
    else
      list->GetText(selected, value);
    return;
  }
  // The first line that begins with the text; without one (or for the empty text) the
  // selection stays as it is.
  const int found = list->FindString(-1, value);
  if (found != LB_ERR) list->SetCurSel(found);
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
  CComboBox* combo = control<CComboBox>(pDX, id, "DDX_CBIndex");
  if (combo == nullptr) return;
  if (pDX->m_bSaveAndValidate != FALSE)
    index = combo->GetCurSel();
  else
    combo->SetCurSel(index);
}

} // namespace kanvo
