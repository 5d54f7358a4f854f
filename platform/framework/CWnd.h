#pragma once

#include "platform/framework/CString.h"
#include "platform/framework/MessageMap.h"
#include "platform/framework/WinTypes.h"

namespace kanvo {

// CWnd is a window of the framework: a dialog or one of its controls. It wraps the toolkit's
// window (m_hWnd) and offers the window operations the program uses. Control wrappers
// (CListBox, CComboBox, CEdit, CButton) are views of a CWnd of the right kind; they own
// nothing and may be made from GetDlgItem's result with a static_cast.
class CWnd : public CCmdTarget {
public:
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  /// The control with \p id inside this window, or null.
  [[nodiscard]] CWnd* GetDlgItem(int id) const;
  /// This control's id; 0 for a top-level window.
  [[nodiscard]] int GetDlgCtrlID() const;
  /// The parent or owner window, or null.
  [[nodiscard]] CWnd* GetParent() const;

  /// Enables or disables the window; returns whether it was disabled before.
  BOOL EnableWindow(BOOL enable = TRUE);
  /// True when the window takes input.
  [[nodiscard]] BOOL IsWindowEnabled() const;
  /// Shows, hides, minimizes or restores the window (SW_ commands).
  BOOL ShowWindow(int command);
  /// True when the window is shown.
  [[nodiscard]] BOOL IsWindowVisible() const;
  /// True when the window is minimized.
  [[nodiscard]] BOOL IsIconic() const;

  void SetWindowText(LPCTSTR text);
  void GetWindowText(CString& text) const;

  /// Gives the window the keyboard focus; returns the window that had it, or null.
  CWnd* SetFocus();
  /// The window rectangle in screen coordinates (for a control: of the control).
  void GetWindowRect(RECT* rect) const;
  /// The client rectangle: left and top 0.
  void GetClientRect(RECT* rect) const;
  /// Moves and sizes the window; SWP_ flags as the framework has them.
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);

  /// Sets the window's large (\p big true) or small icon; returns the previous one.
  HICON SetIcon(HICON icon, BOOL big);
  /// The window's large (\p big true) or small icon, or null.
  [[nodiscard]] HICON GetIcon(BOOL big) const;
  /// The icon shown while the minimized window is dragged: the message map's drag-icon
  /// handler, else the large icon.
  HCURSOR queryDragIcon();
  /// Asks for the window to be painted again.
  void Invalidate(BOOL erase = TRUE);

  /// The toolkit's window, or null before the window is created.
  HWND m_hWnd = nullptr;

protected:
  /// The framework's default handling of the current message (painting: the toolkit's own).
  void Default();
  /// The default paint handler, for a derived handler to fall back on.
  void OnPaint();
};

/// The system metric \p index (SM_CXICON and SM_CYICON: 32).
[[nodiscard]] int GetSystemMetrics(int index);
/// For SPI_GETWORKAREA: the primary screen's work area (the screen without its panels) into
/// the RECT \p param. FALSE for any other action, or when there is no screen.
BOOL SystemParametersInfo(UINT action, UINT unused, void* param, UINT flags);

} // namespace kanvo
