#include "manager/WindowPlacement.h"

#include "platform/framework/CWnd.h"

namespace kanvo {

POINT offsetByWindowOrigin(POINT point, const CWnd* window) {
  RECT rect;
  window->GetWindowRect(&rect);
  return POINT{point.x + rect.left, point.y + rect.top};
}

void placeRelativeToParent(CWnd* window, POINT point) {
  if (const CWnd* parent = window->GetParent()) point = offsetByWindowOrigin(point, parent);
  window->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

} // namespace kanvo
