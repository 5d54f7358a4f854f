/*
 * Works out the accessible names in a list parallel to the template's items, then sets them on the
 * widgets in a later pass. Label texts and button captions are gathered first, so that group box
 * titles go only to input controls still without a name. Items and widgets are matched by index
 * alone, so both lists must keep the template's order.
 */
#include "platform/framework/DialogAccessibility.h"

#include "platform/framework/ComboAccessible.h"
#include "platform/widgets/ToolkitText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

namespace kanvo {

namespace {

bool takesInput(ControlKind kind) {
  return kind == ControlKind::Edit || kind == ControlKind::ListBox || kind == ControlKind::ComboBox;
}

// True when \p inner lies wholly within \p outer, in dialog units.
bool inside(const DialogItem& inner, const DialogItem& outer) {
  // Touching edges count as inside: a group at x 10, 50 wide, holds an item at x 20 that is up to
  // 40 wide.
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
         inner.y + inner.cy <= outer.y + outer.cy;
}

// The title of the group box around item \p index, or "".
std::string groupTitle(const DialogTemplate& dialog, size_t index) {
  // With nested groups the first in template order wins, even when its title is empty.
  for (const DialogItem& group : dialog.items)
    if (group.kind == ControlKind::GroupBox && inside(dialog.items[index], group))
      return group.caption;
  return {};
}

} // namespace

void DialogAccessibility::name(const DialogTemplate& dialog, const std::vector<QWidget*>& widgets) {
  ComboAccessible::install();
  const std::vector<DialogItem>& items = dialog.items;
  std::vector<std::string> names(items.size());
  for (size_t i = 0; i < items.size() && i < widgets.size(); ++i) {
    if (widgets[i] == nullptr) continue;
    if (items[i].kind == ControlKind::Button) names[i] = items[i].caption;
    // A label names the control that follows it.
    const bool labels = items[i].kind == ControlKind::Static && i + 1 < items.size() &&
                        takesInput(items[i + 1].kind) && widgets[i + 1] != nullptr;
    if (!labels) continue;
    if (auto* label = qobject_cast<QLabel*>(widgets[i])) label->setBuddy(widgets[i + 1]);
    names[i + 1] = items[i].caption;
  }
  for (size_t i = 0; i < items.size() && i < widgets.size(); ++i) {
    if (widgets[i] == nullptr || !takesInput(items[i].kind) || !names[i].empty()) continue;
    names[i] = groupTitle(dialog, i);
  }
  for (size_t i = 0; i < items.size() && i < widgets.size(); ++i) {
    if (widgets[i] == nullptr || names[i].empty()) continue;
    QString name = ToolkitText::shown(names[i]);
    // Every ampersand goes, so that "&Name" is read as "Name".
    name.remove('&');
    widgets[i]->setAccessibleName(name);
  }
  // An id shared by several items gives each of them the same description.
  for (const auto& [id, text] : dialog.descriptions)
    for (size_t i = 0; i < items.size() && i < widgets.size(); ++i)
      if (items[i].id == id && widgets[i] != nullptr)
        widgets[i]->setAccessibleDescription(QCoreApplication::translate(dialog.textContext, text));
}

} // namespace kanvo
