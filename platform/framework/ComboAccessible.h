#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace kanvo {

// ComboAccessible is what a screen reader sees of a dialog's drop-down list: a combo box named
// by its accessible name (the label the dialog gave it) whose value is the entry shown, so
// "Select application" reads as such with "myApp" as its value, where the toolkit's own would
// name the box by its entry. Press opens the list, and a reader can give it the
// keyboard. It changes nothing of the box.
class ComboAccessible : public QAccessibleWidget {
public:
  explicit ComboAccessible(QComboBox& box);

  /// Makes every drop-down list of the dialogs answer with this interface.
  static void install();

  [[nodiscard]] QString text(QAccessible::Text t) const override;
  [[nodiscard]] QStringList actionNames() const override;
  void doAction(const QString& action) override;

private:
  [[nodiscard]] QComboBox& box() const;
};

} // namespace kanvo
