/*
 * Turns the framework's window calls into calls on the Qt widget that WindowLink finds for a
 * wrapper. Methods that need the widget look it up afresh, and without one they do nothing or give
 * a null, zero or FALSE result. The link attached to a widget holds its control id, its two icons
 * and the wrapper that GetDlgItem, GetParent and SetFocus hand back. Two free functions at the end
 * answer system queries that need no window.
 */
#include "platform/framework/CWnd.h"

#include "platform/framework/IconHandle.h"
#include "platform/framework/WindowLink.h"
#include "platform/framework/WindowText.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kanvo {

namespace {

QWidget* widgetOf(const CWnd* wnd) { return WindowLink::widgetOf(wnd); }

// The window's icon from its large and small icons; either may be missing.
void applyIcons(QWidget* widget, const WindowLink& link) {
  QIcon icon;
  for (HICON handle : {link.icon(true), link.icon(false)}) {
    const IconHandle* known = IconHandle::from(handle);
    if (known == nullptr) continue;
    // Every size of both icons goes into one QIcon, from which the toolkit picks the size it
    // needs.
    for (const QSize& size : known->icon().availableSizes())
      icon.addPixmap(known->icon().pixmap(size));
  }
  widget->setWindowIcon(icon);
}

} // namespace

CWnd::~CWnd() {
  // Only the wrapper that the link names may clear it; destroying another one for the same widget
  // must leave the registered wrapper in place.
  if (WindowLink* link = WindowLink::of(widgetOf(this)); link != nullptr && link->wrapper() == this)
    link->forgetWrapper();
  m_hWnd = nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const {
  const QWidget* widget = widgetOf(this);
  if (widget == nullptr) return nullptr;
  // Looks at direct children only; when two controls share an id, the first in child order wins.
  for (const QObject* child : widget->children()) {
    const WindowLink* link = WindowLink::of(qobject_cast<const QWidget*>(child));
    if (link != nullptr && link->kind && link->id == id && link->wrapper() != nullptr)
      return link->wrapper();
  }
  return nullptr;
}

int CWnd::GetDlgCtrlID() const {
  const WindowLink* link = WindowLink::of(widgetOf(this));
  return link != nullptr && link->kind ? link->id : 0;
}

CWnd* CWnd::GetParent() const {
  const QWidget* widget = widgetOf(this);
  return widget != nullptr ? WindowLink::wrapperOf(widget->parentWidget()) : nullptr;
}

BOOL CWnd::EnableWindow(BOOL enable) {
  QWidget* widget = widgetOf(this);
  if (widget == nullptr) return FALSE;
  // WA_ForceDisabled marks a widget disabled by its own call. A control that is grey only because
  // its parent is disabled therefore counts as not disabled before, although IsWindowEnabled
  // returns FALSE for it.
  const bool wasDisabled = widget->testAttribute(Qt::WA_ForceDisabled);
  widget->setEnabled(enable != FALSE);
  return wasDisabled ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
  const QWidget* widget = widgetOf(this);
  return widget != nullptr && widget->isEnabled() ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int command) {
  QWidget* widget = widgetOf(this);
  if (widget == nullptr) return FALSE;
  // Read before the switch changes it. A control inside a hidden parent counts as not visible.
  const BOOL wasVisible = widget->isVisible() ? TRUE : FALSE;
  switch (command) {
  case SW_HIDE: widget->hide(); break;
  case SW_MINIMIZE:
  // Only a top-level window can be minimized; for a control the command just shows it.
  case SW_SHOWMINIMIZED: widget->isWindow() ? widget->showMinimized() : widget->show(); break;
  case SW_SHOWNORMAL:
  case SW_RESTORE: widget->isWindow() ? widget->showNormal() : widget->show(); break;
  default: widget->show(); break;
  }
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  const QWidget* widget = widgetOf(this);
  return widget != nullptr && widget->isVisible() ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const {
  const QWidget* widget = widgetOf(this);
  return widget != nullptr && widget->isWindow() && widget->isMinimized() ? TRUE : FALSE;
}

void CWnd::SetWindowText(LPCTSTR text) {
  WindowText::set(widgetOf(this), text != nullptr ? text : "");
}

void CWnd::GetWindowText(CString& text) const { text = CString(WindowText::get(widgetOf(this))); }

CWnd* CWnd::SetFocus() {
  QWidget* widget = widgetOf(this);
  // The old focus has to be read first, because setFocus may replace it at once.
  CWnd* previous = WindowLink::wrapperOf(QApplication::focusWidget());
  if (widget != nullptr) widget->setFocus(Qt::OtherFocusReason);
  return previous;
}

void CWnd::GetWindowRect(RECT* rect) const {
  const QWidget* widget = widgetOf(this);
  if (rect == nullptr) return;
  *rect = RECT{0, 0, 0, 0};
  if (widget == nullptr) return;
  // Right and bottom lie one past the last pixel, so they are computed as left plus width and top
  // plus height: left 100 and width 50 give 150, where QRect::right() would give 149.
  const QRect frame = widget->isWindow() ? widget->frameGeometry()
                                         : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  *rect =
      RECT{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

void CWnd::GetClientRect(RECT* rect) const {
  const QWidget* widget = widgetOf(this);
  if (rect == nullptr) return;
  *rect =
      RECT{0, 0, widget != nullptr ? widget->width() : 0, widget != nullptr ? widget->height() : 0};
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  QWidget* widget = widgetOf(this);
  if (widget == nullptr) return FALSE;
  if ((flags & SWP_NOSIZE) == 0) {
    // The size is the window rectangle's: take off what the frame adds.
    const QSize frameExtra = widget->isWindow()
                                 ? widget->frameGeometry().size() - widget->geometry().size()
                                 : QSize(0, 0);
    // With cx 400 and a frame that adds 16, the widget becomes 384 wide. A request smaller than
    // the frame ends at 0 and not below.
    const QSize size(std::max(0, cx - frameExtra.width()), std::max(0, cy - frameExtra.height()));
    // Equal limits mean a fixed-size window. A plain resize would be held to the old limits, so
    // both are moved to the new size.
    if (widget->minimumSize() == widget->maximumSize())
      widget->setFixedSize(size);
    else
      widget->resize(size);
  }
  // A window's position is its frame's on the screen; a control's is in its parent's client
  // area. QWidget::move means exactly these two.
  if ((flags & SWP_NOMOVE) == 0) widget->move(x, y);
  // A control goes directly beneath insertAfter when both have the same parent. Without an
  // insertAfter widget the window is raised to the top; in the remaining cases the stacking order
  // stays.
  if ((flags & SWP_NOZORDER) == 0) {
    QWidget* below = widgetOf(insertAfter);
    if (below != nullptr && below->parentWidget() == widget->parentWidget() && !widget->isWindow())
      widget->stackUnder(below);
    else if (below == nullptr)
      widget->raise();
  }
  return TRUE;
}

HICON CWnd::SetIcon(HICON icon, BOOL big) {
  QWidget* widget = widgetOf(this);
  WindowLink* link = WindowLink::of(widget);
  if (link == nullptr) return nullptr;
  // The link must hold the new icon before applyIcons runs, which rebuilds the widget's icon from
  // both stored handles.
  const HICON previous = link->replaceIcon(big != FALSE, icon);
  applyIcons(widget, *link);
  return previous;
}

HICON CWnd::GetIcon(BOOL big) const {
  const WindowLink* link = WindowLink::of(widgetOf(this));
  if (link == nullptr) return nullptr;
  return link->icon(big != FALSE);
}

HCURSOR CWnd::queryDragIcon() {
  // The handler is a member function pointer from the message map, called on this object; an entry
  // without an icon handler falls through to the large icon.
  if (const AFX_MSGMAP_ENTRY* entry = findHandler(AfxEvent::QueryDragIcon, 0);
      entry != nullptr && entry->iconHandler != nullptr)
    return (this->*entry->iconHandler)();
  return GetIcon(TRUE);
}

void CWnd::Invalidate(BOOL /*erase*/) {
  // Only schedules a repaint: Qt merges repeated requests and paints once control is back in the
  // event loop.
  if (QWidget* widget = widgetOf(this)) widget->update();
}

void CWnd::Default() {
  // The toolkit has already filled the window's background before its paint event; the
  // framework's default painting of a dialog adds nothing to that.
}

void CWnd::OnPaint() { Default(); }

int GetSystemMetrics(int index) {
  switch (index) {
  case SM_CXICON:
  case SM_CYICON: return 32;
  default: return 0;
  }
}

BOOL SystemParametersInfo(UINT action, UINT, void* param, UINT) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // On FALSE the caller's RECT is left untouched.
  if (action != SPI_GETWORKAREA || param == nullptr || screen == nullptr) return FALSE;
  // Right and bottom are again one past the end: a 1920 by 1080 screen with a 40-pixel panel at
  // the bottom gives 0, 0, 1920, 1040.
  const QRect area = screen->availableGeometry();
  *static_cast<RECT*>(param) =
      RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
  return TRUE;
}

} // namespace kanvo
