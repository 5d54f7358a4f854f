/*
 * Serves the view's parts to a screen reader and turns picture changes into events. The factory
 * makes the interface for a CanvasView, and the reader's queries read the view's parts afresh,
 * sharing the child interfaces that partInterface() caches in made. The static pictureChanged()
 * and focusMoved() find the interface through accessibleOf() and do nothing without a reader or
 * listener. announce() compares the parts with told, the last state reported, and sends what
 * differs through raise().
 */
#include "platform/engine/canvas/CanvasAccessible.h"

#include "platform/engine/canvas/CanvasPartAccessible.h"
#include "platform/engine/canvas/CanvasView.h"

#include <QAccessible>
#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace kanvo {

namespace {

QAccessibleInterface* canvasFactory(const QString&, QObject* object) {
  // The view has no meta-object of its own: it is told apart by its type.
  if (auto* view = dynamic_cast<CanvasView*>(object)) return new CanvasAccessible(*view);
  return nullptr;
}

// Shared by all canvases of the program; while it is set, accessibleOf() goes on working even with
// no reader active.
QAccessible::UpdateHandler listening = nullptr;

CanvasAccessible* accessibleOf(CanvasView& view) {
  // Without a reader nobody asks: the parts are not even looked at.
  if (!QAccessible::isActive() && listening == nullptr) return nullptr;
  return dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(&view));
}

} // namespace

CanvasAccessible::CanvasAccessible(CanvasView& view)
    : QAccessibleWidget(&view, QAccessible::Canvas) {}

CanvasAccessible::~CanvasAccessible() {
  // The parts' interfaces were registered with Qt, so they are released by id through its cache
  // and not with delete.
  for (const auto& [name, id] : made) QAccessible::deleteAccessibleInterface(id);
}

void CanvasAccessible::install() {
  // The static initialiser runs once, so repeated calls do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(canvasFactory);
    return true;
  }();
  (void)installed;
}

CanvasView& CanvasAccessible::view() const { return *static_cast<CanvasView*>(widget()); }

QString CanvasAccessible::text(QAccessible::Text t) const {
  switch (t) {
  case QAccessible::Name: return QCoreApplication::translate("CanvasView", "Picture");
  case QAccessible::Description: {
    const int count = childCount();
    return QCoreApplication::translate(
        "CanvasView",
        "The application's picture. Parts to click or drag: %Ln. Tab and the arrow keys "
        "move between them, Enter clicks, the arrows drag",
        nullptr, count);
  }
  default: return QAccessibleWidget::text(t);
  }
}

int CanvasAccessible::childCount() const { return static_cast<int>(view().parts().size()); }

QAccessibleInterface* CanvasAccessible::child(int index) const {
  const std::vector<InteractivePart> shown = view().parts();
  if (index < 0 || index >= static_cast<int>(shown.size())) return nullptr;
  return partInterface(shown[static_cast<size_t>(index)].name);
}

// The id is stored because Qt's cache owns the interface once it is registered; a later call with
// the same name looks it up there. The const queries can add entries since made is mutable.
QAccessibleInterface* CanvasAccessible::partInterface(const std::string& name) const {
  if (const auto found = made.find(name); found != made.end())
    return QAccessible::accessibleInterface(found->second);
  auto* part = new CanvasPartAccessible(view(), name);
  made.emplace(name, QAccessible::registerAccessibleInterface(part));
  return part;
}

int CanvasAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto* part = dynamic_cast<const CanvasPartAccessible*>(child);
  if (part == nullptr) return -1;
  return InteractiveParts::indexOf(view().parts(), part->partName());
}

QAccessibleInterface* CanvasAccessible::childAt(int x, int y) const {
  const QPoint at = view().mapFromGlobal(QPoint(x, y));
  const std::vector<InteractivePart> shown = view().parts();
  // The topmost part is drawn last.
  for (auto part = shown.rbegin(); part != shown.rend(); ++part)
    if (view().partExtent(part->name).contains(at)) return partInterface(part->name);
  return nullptr;
}

QAccessibleInterface* CanvasAccessible::focusChild() const {
  if (!view().hasFocus()) return nullptr;
  // The view has the focus but its keyboard part is not in the picture, so the canvas itself is
  // the answer.
  if (InteractiveParts::indexOf(view().parts(), view().keyboardPart()) < 0)
    return const_cast<CanvasAccessible*>(this);
  return partInterface(view().keyboardPart());
}

QAccessible::UpdateHandler CanvasAccessible::listen(QAccessible::UpdateHandler listener) {
  return std::exchange(listening, listener);
}

void CanvasAccessible::raise(QAccessibleEvent& event) {
  if (listening != nullptr) listening(&event);
  QAccessible::updateAccessibility(&event);
}

void CanvasAccessible::pictureChanged(CanvasView& view) {
  if (CanvasAccessible* canvas = accessibleOf(view)) canvas->announce();
}

void CanvasAccessible::focusMoved(CanvasView& view) {
  CanvasAccessible* canvas = accessibleOf(view);
  if (canvas == nullptr || !view.hasFocus()) return;
  if (InteractiveParts::indexOf(view.parts(), view.keyboardPart()) < 0) return;
  QAccessibleEvent event(canvas->partInterface(view.keyboardPart()), QAccessible::Focus);
  raise(event);
}

void CanvasAccessible::announce() {
  std::vector<Told> now;
  for (const InteractivePart& part : view().parts())
    now.push_back({part.name, part.text, part.clickPixel.x, part.clickPixel.y});
  // Names are compared in order, so a swap from a, b to b, a counts as a change just as an added
  // part does. told starts empty, so the first picture with parts takes this path too.
  const bool sameParts = std::equal(now.begin(), now.end(), told.begin(), told.end(),
                                    [](const Told& a, const Told& b) { return a.name == b.name; });
  if (!sameParts) {
    // Parts that are gone take their interfaces with them.
    std::erase_if(made, [&now](const auto& entry) {
      const bool gone = std::none_of(now.begin(), now.end(),
                                     [&entry](const Told& t) { return t.name == entry.first; });
      if (gone) QAccessible::deleteAccessibleInterface(entry.second);
      return gone;
    });
    told = std::move(now);
    // One event covers the whole new list; texts and positions that changed along with it get no
    // events of their own.
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    raise(event);
    return;
  }
  // Both lists now hold the same names in the same order, so index i means the same part in each.
  // A part that was both renamed and moved raises two events.
  for (size_t i = 0; i < now.size(); ++i) {
    const bool renamed = now[i].text != told[i].text;
    const bool moved = now[i].x != told[i].x || now[i].y != told[i].y;
    if (!renamed && !moved) continue;
    QAccessibleInterface* part = partInterface(now[i].name);
    if (renamed) {
      QAccessibleEvent event(part, QAccessible::NameChanged);
      raise(event);
    }
    if (moved) {
      QAccessibleEvent event(part, QAccessible::LocationChanged);
      raise(event);
    }
  }
  told = std::move(now);
}

} // namespace kanvo
