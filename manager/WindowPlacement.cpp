/*
 * The moving functions read a window's screen rectangle, work out a new top-left corner and pass
 * it to SetWindowPos, whose SWP_NOSIZE flag makes the zero width and height count for nothing.
 */
#include "manager/WindowPlacement.h"

#include "platform/framework/CWnd.h"
#include "platform/framework/WorkArea.h"

namespace kanvo {

POINT offsetByWindowOrigin(POINT point, const CWnd* window) {
  RECT rect;
  window->GetWindowRect(&rect);
  return POINT{point.x + rect.left, point.y + rect.top};
}

void placeRelativeToParent(CWnd* window, POINT point) {
  // With a parent at (100, 50), point (10, 20) becomes (110, 70).
  if (const CWnd* parent = window->GetParent()) point = offsetByWindowOrigin(point, parent);
  window->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void keepInWorkArea(CWnd* window) {
  RECT area;
  if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0)) return;
  RECT rect;
  window->GetWindowRect(&rect);
  const RECT fitted = WorkArea::fitted(rect, area);
  if (fitted.left == rect.left && fitted.top == rect.top) return;
  window->SetWindowPos(nullptr, fitted.left, fitted.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

} // namespace kanvo
