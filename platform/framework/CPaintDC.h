#pragma once

#include "platform/framework/CWnd.h"
#include "platform/framework/WinTypes.h"

#include <memory>

namespace kanvo {

struct PaintSurface;

// CPaintDC paints a window inside its paint handler.
class CPaintDC {
public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC();
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  /// Fills the background under a minimized window's icon.
  void EraseIconBackground();
  /// Draws \p icon with its top-left corner at (\p x, \p y).
  BOOL DrawIcon(int x, int y, HICON icon);

  CWnd* m_pWnd;

private:
  std::unique_ptr<PaintSurface> m_surface; ///< the painter; null outside the window's paint event
};

} // namespace kanvo
