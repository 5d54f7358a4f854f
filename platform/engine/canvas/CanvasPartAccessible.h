#pragma once

#include "platform/engine/model/InteractiveParts.h"

#include <QAccessibleInterface>
#include <QPointer>

#include <optional>
#include <string>

class QWidget;

namespace kanvo {

class CanvasView;

// CanvasPartAccessible is one clickable or draggable part of the canvas's picture as a screen
// reader sees it: a button (clickable) or a movable graphic (draggable, or the locator) named by
// the text it shows or else its sub-picture's name, with its extent on the screen and whether the
// keyboard is on it. Its actions are those of the mouse: "press" clicks at its click point, "move
// left", "move right", "move up" and "move down" drag it an arrow key's step, and focus puts the
// keyboard on it. It holds only the view and the part's name and asks the view for everything else,
// so it stays right while the picture changes, and says it is no longer valid once its part is
// gone.
class CanvasPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  CanvasPartAccessible(CanvasView& view, std::string name);

  [[nodiscard]] const std::string& partName() const { return name; }

  [[nodiscard]] bool isValid() const override;
  [[nodiscard]] QObject* object() const override { return nullptr; }
  [[nodiscard]] QWindow* window() const override;
  [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  [[nodiscard]] QAccessibleInterface* parent() const override;
  [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
  [[nodiscard]] int childCount() const override { return 0; }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  [[nodiscard]] QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  [[nodiscard]] QRect rect() const override;
  [[nodiscard]] QAccessible::Role role() const override;
  [[nodiscard]] QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  [[nodiscard]] QStringList actionNames() const override;
  [[nodiscard]] QString localizedActionDescription(const QString& action) const override;
  [[nodiscard]] QString localizedActionName(const QString& action) const override;
  void doAction(const QString& action) override;
  [[nodiscard]] QStringList keyBindingsForAction(const QString& action) const override;

private:
  /// The part as the view shows it now; empty once it is gone.
  [[nodiscard]] std::optional<InteractivePart> part() const;

  QPointer<QWidget> widget;
  std::string name;
};

} // namespace kanvo
