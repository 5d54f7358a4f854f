#pragma once

#include "platform/framework/CString.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/WinTypes.h"

#include <span>

namespace kanvo {

// CListBox is a list box: lines of text, at most one selected; a sorted box sorts as it adds.
class CListBox : public CWnd {
public:
  /// Adds a line (in order, or sorted for LBS_SORT); returns its index.
  int AddString(LPCTSTR text);
  /// Adds \p lines as many AddString calls in turn would, with the same lines in the same
  /// places, but in one change of the list: a pass adds thousands. Returns how many, or LB_ERR.
  int AddStrings(std::span<const LPCTSTR> lines);
  /// Removes every line.
  void ResetContent();
  [[nodiscard]] int GetCount() const;
  /// The selected index, or LB_ERR.
  [[nodiscard]] int GetCurSel() const;
  /// Selects line \p index (-1: none); returns LB_ERR when out of range.
  int SetCurSel(int index);
  /// The text of line \p index.
  void GetText(int index, CString& text) const;
  /// The first line from \p startAfter + 1 on that begins with \p prefix (case-insensitive), or
  /// LB_ERR.
  [[nodiscard]] int FindString(int startAfter, LPCTSTR prefix) const;
};

} // namespace kanvo
