#include "platform/framework/ComboWidget.h"

#include "platform/framework/WindowLink.h"

ComboWidget::ComboWidget(QWidget* parent) : QComboBox(parent) { setEditable(false); }

void ComboWidget::choosingStarts() {
  if (WindowLink* link = WindowLink::of(this)) link->choosingStarts();
}

void ComboWidget::showPopup() {
  choosingStarts();
  QComboBox::showPopup();
}

void ComboWidget::keyPressEvent(QKeyEvent* event) {
  choosingStarts();
  QComboBox::keyPressEvent(event);
}

void ComboWidget::wheelEvent(QWheelEvent* event) {
  choosingStarts();
  QComboBox::wheelEvent(event);
}
