#pragma once

#include <QComboBox>

namespace kanvo {

// ComboWidget is a drop-down list box of a dialog. A person choosing an entry, the one already
// shown included, reports a selection change; this class marks where a person's choosing
// begins (opening the list, a key, the wheel) so that the change and the choice that follows
// it are reported once. The box keeps its template's place and size for the entries a program
// adds while it runs: a shown entry too long for it is cut with an ellipsis, and shows whole
// in the box's tooltip and in the opened list. Only the entries of the template itself may
// widen it, leftward. The link and the dialog send the notifications.
class ComboWidget : public QComboBox {
public:
  explicit ComboWidget(QWidget* parent);

  void showPopup() override;
  /// Widens the box until \p entry, one of its template's own entries, fits its text field:
  /// leftward, keeping the right edge (where a label above it usually ends), never over the
  /// nearest control on its left nor past the left edge of its dialog.
  void widenLeftwardFor(const QString& entry);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void choosingStarts();
  /// The width of the field the shown entry is drawn in.
  [[nodiscard]] int fieldWidth() const;
  /// The shown entry as it fits the field, cut with an ellipsis when it is too long.
  [[nodiscard]] QString fittedText() const;
  /// The tooltip holds the shown entry whole while the field cuts it.
  void showCutEntryInToolTip();
  /// The right edge of the nearest control left of the box at its height; 0 for none.
  [[nodiscard]] int leftNeighbourEdge() const;
};

} // namespace kanvo
