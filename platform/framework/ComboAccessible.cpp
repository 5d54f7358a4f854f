/*
 * Presents the dialogs' combo boxes to assistive technology: once installed, the factory wraps
 * each ComboWidget that Qt asks about, and the wrapper answers text and action requests from the
 * live box.
 */
#include "platform/framework/ComboAccessible.h"

#include "platform/framework/ComboWidget.h"

#include <QAccessible>
#include <QComboBox>

namespace kanvo {

namespace {

QAccessibleInterface* comboFactory(const QString&, QObject* object) {
  // The dialogs' box has no meta-object of its own: it is told apart by its type.
  if (auto* box = dynamic_cast<ComboWidget*>(object)) return new ComboAccessible(*box);
  // Null lets Qt go on to its other factories for this object.
  return nullptr;
}

} // namespace

ComboAccessible::ComboAccessible(QComboBox& box) : QAccessibleWidget(&box, QAccessible::ComboBox) {}

void ComboAccessible::install() {
  // The static's initialiser runs once, so repeated calls register the factory only once.
  static const bool installed = [] {
    QAccessible::installFactory(comboFactory);
    return true;
  }();
  (void)installed;
}

// The cast holds because the constructor takes only a QComboBox.
QComboBox& ComboAccessible::box() const { return *static_cast<QComboBox*>(widget()); }

QString ComboAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return box().currentText();
  // Without an explicit name, the base class works one out.
  if (t == QAccessible::Name && !box().accessibleName().isEmpty()) return box().accessibleName();
  return QAccessibleWidget::text(t);
}

QStringList ComboAccessible::actionNames() const {
  return {showMenuAction(), pressAction(), setFocusAction()};
}

void ComboAccessible::doAction(const QString& action) {
  // Both actions open the list; setting focus is left to the base class.
  if (action == showMenuAction() || action == pressAction()) {
    box().showPopup();
    return;
  }
  QAccessibleWidget::doAction(action);
}

} // namespace kanvo
