#include "platform/framework/WindowLink.h"

#include "platform/framework/CDialog.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/ControlEvents.h"

#include <QComboBox>
#include <QListWidget>
#include <QWidget>

#include <unordered_map>

namespace kanvo {

namespace {

int nesting = 0;

// The link of every widget that has one. Found by the widget's address: every list box line a
// dialog adds asks for its link two or three times, and a lookup by a property's name cost a
// good part of filling a long list.
std::unordered_map<const QWidget*, WindowLink*>& links() {
  static std::unordered_map<const QWidget*, WindowLink*> all;
  return all;
}

} // namespace

WindowLink::WindowLink(QWidget* widget, CWnd* wrapper, int controlId, DWORD controlStyle,
                       std::optional<ControlKind> controlKind)
    : QObject(widget), id(controlId), style(controlStyle), kind(controlKind), wnd(wrapper) {
  links()[widget] = this;
  if (wnd != nullptr) wnd->m_hWnd = reinterpret_cast<HWND>(widget);
}

WindowLink::~WindowLink() {
  // The widget goes with its link (it is the link's parent), or a later link replaced this one.
  const auto found = links().find(widget());
  if (found != links().end() && found->second == this) links().erase(found);
  // The widget is being destroyed: the wrapper must not reach it any more.
  if (wnd != nullptr) wnd->m_hWnd = nullptr;
}

WindowLink* WindowLink::of(const QWidget* widget) {
  const auto found = links().find(widget);
  return found != links().end() ? found->second : nullptr;
}

QWidget* WindowLink::widgetOf(const CWnd* wnd) {
  return wnd != nullptr ? reinterpret_cast<QWidget*>(wnd->m_hWnd) : nullptr;
}

CWnd* WindowLink::wrapperOf(const QWidget* widget) {
  const WindowLink* link = of(widget);
  return link != nullptr ? link->wnd : nullptr;
}

QWidget* WindowLink::widget() const { return static_cast<QWidget*>(parent()); }

std::optional<int> WindowLink::selection() const {
  if (const auto* list = qobject_cast<const QListWidget*>(widget())) {
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return std::nullopt;
    return selected.front().row();
  }
  if (const auto* combo = qobject_cast<const QComboBox*>(widget());
      combo != nullptr && combo->currentIndex() >= 0)
    return combo->currentIndex();
  return std::nullopt;
}

void WindowLink::deliverTo(CDialog* dialog) {
  owner = dialog;
  lastSelection = selection();
}

bool WindowLink::selectionMoved() {
  const std::optional<int> now = selection();
  if (now == lastSelection) return false;
  lastSelection = now;
  return true;
}

bool WindowLink::takeReportedChange(int index) {
  if (changeReported != index) return false;
  changeReported.reset();
  return true;
}

HICON WindowLink::replaceIcon(bool big, HICON icon) {
  HICON& slot = big ? bigIcon : smallIcon;
  const HICON previous = slot;
  slot = icon;
  return previous;
}

void WindowLink::notify(AfxEvent event) {
  if (quiet() || owner == nullptr) return;
  ControlEvents::instance().send(*this, event);
  dispatchTo(owner, event, static_cast<UINT>(id));
}

int WindowLink::dispatchDepth() { return nesting; }

bool WindowLink::dispatchTo(CCmdTarget* target, AfxEvent event, UINT controlId) {
  if (target == nullptr) return false;
  ++nesting;
  const bool handled = target->dispatch(event, controlId);
  --nesting;
  return handled;
}

} // namespace kanvo
