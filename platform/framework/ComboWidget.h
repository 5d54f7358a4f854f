#pragma once

#include <QComboBox>

// ComboWidget is a drop-down list box of a dialog. A person choosing an entry, the one already
// shown included, reports a selection change; this class marks where a person's choosing
// begins (opening the list, a key, the wheel) so that the change and the choice that follows
// it are reported once. The link and the dialog send the notifications.
class ComboWidget : public QComboBox {
public:
  explicit ComboWidget(QWidget* parent);

  void showPopup() override;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void choosingStarts();
};
