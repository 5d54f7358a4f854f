#pragma once

#include <QComboBox>

namespace kanvo {

// ComboWidget is a drop-down list box of a dialog. A person choosing an entry, the one already
// shown included, reports a selection change; this class marks where a person's choosing
// begins (opening the list, a key, the wheel) so that the change and the choice that follows
// it are reported once. A box too narrow for one of its entries grows to show it whole. The
// link and the dialog send the notifications.
class ComboWidget : public QComboBox {
public:
  explicit ComboWidget(QWidget* parent);

  void showPopup() override;
  /// Widens the box until \p entry fits its text field: leftward first, keeping the right
  /// edge (where a label above it usually ends), never past the edges of its dialog.
  void widenFor(const QString& entry);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void choosingStarts();
};

} // namespace kanvo
