#include "platform/framework/ComboWidget.h"

#include "platform/framework/WindowLink.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>

namespace kanvo {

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

void ComboWidget::widenFor(const QString& entry) {
  QStyleOptionComboBox option;
  option.initFrom(this);
  option.editable = isEditable();
  option.frame = hasFrame();
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  const int missing =
      static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(entry))) - field.width();
  if (missing <= 0) return;
  const int limit = parentWidget() != nullptr ? parentWidget()->width() : x() + width() + missing;
  const int wanted = width() + missing;
  const int left = std::max(0, x() + width() - wanted);
  setGeometry(left, y(), std::min(wanted, limit - left), height());
}

} // namespace kanvo
