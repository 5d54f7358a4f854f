/*
 * Answers a screen reader's questions about one named part and passes its actions on to the view.
 * part() looks the name up in the view's current parts on each call, so text, role, state and
 * action names follow the picture, and an absent part yields empty or invalid answers. The moves
 * table links each drag action to its step, arrow key and description, and doAction() hands the
 * work to pressPart(), stepPart() or focusPart().
 */
#include "platform/engine/canvas/CanvasPartAccessible.h"

#include "platform/engine/canvas/CanvasView.h"
#include "platform/widgets/ToolkitText.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeySequence>
#include <QWidget>

#include <optional>
#include <utility>

namespace kanvo {

namespace {

const char* const context = "CanvasPartAccessible";

QString localText(const char* text) { return QCoreApplication::translate(context, text); }

// The moves a draggable part offers: the step each drags by, as the arrow keys do.
struct Move {
  const char* action;
  double dx, dy;
  Qt::Key key;
  const char* description;
};

// The action strings are identifiers and stay untranslated here; QT_TRANSLATE_NOOP marks them for
// the translators, and localText() translates them when they are shown. Positive dy is down, so
// "move up" carries -keyStep.
const Move moves[] = {
    {QT_TRANSLATE_NOOP("CanvasPartAccessible", "move left"), -CanvasView::keyStep, 0, Qt::Key_Left,
     QT_TRANSLATE_NOOP("CanvasPartAccessible", "Drags it a step to the left")},
    {QT_TRANSLATE_NOOP("CanvasPartAccessible", "move right"), CanvasView::keyStep, 0, Qt::Key_Right,
     QT_TRANSLATE_NOOP("CanvasPartAccessible", "Drags it a step to the right")},
    {QT_TRANSLATE_NOOP("CanvasPartAccessible", "move up"), 0, -CanvasView::keyStep, Qt::Key_Up,
     QT_TRANSLATE_NOOP("CanvasPartAccessible", "Drags it a step up")},
    {QT_TRANSLATE_NOOP("CanvasPartAccessible", "move down"), 0, CanvasView::keyStep, Qt::Key_Down,
     QT_TRANSLATE_NOOP("CanvasPartAccessible", "Drags it a step down")},
};

const Move* moveNamed(const QString& action) {
  for (const Move& move : moves)
    if (action == QLatin1String(move.action)) return &move;
  return nullptr;
}

} // namespace

CanvasPartAccessible::CanvasPartAccessible(CanvasView& view, std::string name)
    : widget(&view), name(std::move(name)) {}

bool CanvasPartAccessible::isValid() const { return part().has_value(); }

QWindow* CanvasPartAccessible::window() const {
  return widget.isNull() ? nullptr : widget->window()->windowHandle();
}

QAccessibleInterface* CanvasPartAccessible::parent() const {
  return widget.isNull() ? nullptr : QAccessible::queryAccessibleInterface(widget.data());
}

std::optional<InteractivePart> CanvasPartAccessible::part() const {
  // The QPointer turns null when the view is destroyed. The casts to CanvasView hold because the
  // constructor accepts no other widget.
  if (widget.isNull()) return std::nullopt;
  auto shown = static_cast<CanvasView*>(widget.data())->parts();
  const int index = InteractiveParts::indexOf(shown, name);
  if (index < 0) return std::nullopt;
  return std::move(shown[static_cast<size_t>(index)]);
}

QString CanvasPartAccessible::text(QAccessible::Text t) const {
  const auto shown = part();
  if (!shown) return {};
  const QString own = ToolkitText::shown(shown->name);
  switch (t) {
  case QAccessible::Name: return shown->text.empty() ? own : ToolkitText::shown(shown->text);
  case QAccessible::Description:
    if (shown->clickable && shown->draggable)
      return localText("Part %1 of the picture: press to click it, move to drag it").arg(own);
    if (shown->clickable) return localText("Part %1 of the picture: press to click it").arg(own);
    if (shown->draggable) return localText("Part %1 of the picture: move to drag it").arg(own);
    // Left for a part that is neither clickable nor draggable; the wording fits the locator, which
    // offers press and moves all the same.
    return localText("Part %1 of the picture: press or move to click on the canvas there").arg(own);
  default: return {};
  }
}

QRect CanvasPartAccessible::rect() const {
  if (widget.isNull()) return {};
  // toAlignedRect() rounds outwards so the box covers the whole part: x from 10.4 to 20.2 becomes
  // 10 to 21, 11 pixels wide. An empty extent is returned as an empty rectangle before mapping, so
  // it gets no place on the screen.
  const QRect box = static_cast<CanvasView*>(widget.data())->partExtent(name).toAlignedRect();
  if (box.isEmpty()) return {};
  return QRect(widget->mapToGlobal(box.topLeft()), box.size());
}

QAccessible::Role CanvasPartAccessible::role() const {
  const auto shown = part();
  // Clickable wins: a part that can be both clicked and dragged is a button, and its movable state
  // tells of the dragging.
  return shown && shown->clickable ? QAccessible::Button : QAccessible::Graphic;
}

QAccessible::State CanvasPartAccessible::state() const {
  QAccessible::State state;
  state.focusable = true;
  const auto shown = part();
  if (!shown) {
    state.invalid = true;
    return state;
  }
  const auto* view = static_cast<CanvasView*>(widget.data());
  state.focused = view->hasFocus() && view->keyboardPart() == name;
  state.movable = shown->draggable || shown->locator;
  return state;
}

void* CanvasPartAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The reader reaches the actions through this cast; a null here would hide them.
  if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

QStringList CanvasPartAccessible::actionNames() const {
  QStringList names;
  const auto shown = part();
  if (!shown) return names;
  // A part that is draggable but neither clickable nor the locator offers five names: the four
  // moves and the focus action. The locator offers press and the moves whatever its other flags
  // say.
  if (shown->clickable || shown->locator) names << pressAction();
  if (shown->draggable || shown->locator)
    for (const Move& move : moves) names << QString::fromLatin1(move.action);
  names << setFocusAction();
  return names;
}

QString CanvasPartAccessible::localizedActionName(const QString& action) const {
  if (const Move* move = moveNamed(action)) return localText(move->action);
  return QAccessibleActionInterface::localizedActionName(action);
}

QString CanvasPartAccessible::localizedActionDescription(const QString& action) const {
  if (const Move* move = moveNamed(action)) return localText(move->description);
  if (action == pressAction()) return localText("Clicks it as the mouse does");
  return QAccessibleActionInterface::localizedActionDescription(action);
}

void CanvasPartAccessible::doAction(const QString& action) {
  if (widget.isNull()) return;
  auto* view = static_cast<CanvasView*>(widget.data());
  // An action name that matches none of the three kinds is ignored.
  if (action == pressAction()) {
    view->pressPart(name);
  } else if (const Move* move = moveNamed(action)) {
    view->stepPart(name, move->dx, move->dy);
  } else if (action == setFocusAction()) {
    view->focusPart(name);
  }
}

QStringList CanvasPartAccessible::keyBindingsForAction(const QString& action) const {
  if (action == pressAction())
    return {QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText),
            QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
  if (const Move* move = moveNamed(action))
    return {QKeySequence(move->key).toString(QKeySequence::NativeText)};
  // The focus action has no key listed here, so it gets an empty list, as an unknown name does.
  return {};
}

} // namespace kanvo
