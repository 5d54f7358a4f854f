#include "platform/framework/CPaintDC.h"

#include "platform/framework/IconHandle.h"
#include "platform/framework/WindowLink.h"

#include <QPainter>
#include <QWidget>

namespace kanvo {

// The painter of one paint handler's run.
struct PaintSurface {
  explicit PaintSurface(QWidget* widget) : painter(widget), area(widget->rect()) {}
  QPainter painter;
  QRect area;
  QBrush background;
};

CPaintDC::CPaintDC(CWnd* window) : m_pWnd(window) {
  QWidget* widget = WindowLink::widgetOf(window);
  const WindowLink* link = WindowLink::of(widget);
  // The toolkit paints a window only inside its paint event; elsewhere this paints nothing.
  if (link == nullptr || !link->painting()) return;
  m_surface = std::make_unique<PaintSurface>(widget);
  m_surface->background = widget->palette().window();
}

// Here, where the painter is complete.
CPaintDC::~CPaintDC() = default;

void CPaintDC::EraseIconBackground() {
  if (m_surface != nullptr) m_surface->painter.fillRect(m_surface->area, m_surface->background);
}

BOOL CPaintDC::DrawIcon(int x, int y, HICON icon) {
  const IconHandle* handle = IconHandle::from(icon);
  if (m_surface == nullptr || handle == nullptr) return FALSE;
  m_surface->painter.drawImage(x, y, handle->pixels);
  return TRUE;
}

} // namespace kanvo
