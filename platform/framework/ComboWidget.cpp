/*
 * Marks a key, a wheel turn or the opening of the list on the box's WindowLink before QComboBox
 * handles it, so the mark stands when selection signals come. What fits is judged by fieldWidth,
 * which asks the style. fittedText cuts the entry to it, and the tooltip is set from that cut
 * after an index change or a resize.
 */
#include "platform/framework/ComboWidget.h"

#include "platform/framework/WindowLink.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>

namespace kanvo {

ComboWidget::ComboWidget(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  connect(this, &QComboBox::currentIndexChanged, this, [this] { showCutEntryInToolTip(); });
}

void ComboWidget::choosingStarts() {
  if (WindowLink* link = WindowLink::of(this)) link->choosingStarts();
}

void ComboWidget::showPopup() {
  choosingStarts();
  // The list shows every entry whole, however narrow the box is.
  QAbstractItemView* list = view();
  const int scrollBar = list->verticalScrollBar()->sizeHint().width();
  // Room for the scroll bar is added because it would otherwise cover the end of the longest
  // entry.
  list->setMinimumWidth(std::max(width(), list->sizeHintForColumn(0) + scrollBar));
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

int ComboWidget::fieldWidth() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  return style()
      ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
      .width();
}

QString ComboWidget::fittedText() const {
  // The style cuts the shown entry the same way, one pixel in from each side of the field.
  return fontMetrics().elidedText(currentText(), Qt::ElideRight, fieldWidth() - 2);
}

void ComboWidget::resizeEvent(QResizeEvent* event) {
  QComboBox::resizeEvent(event);
  showCutEntryInToolTip();
}

void ComboWidget::showCutEntryInToolTip() {
  // An empty string takes the tooltip away once the entry fits.
  setToolTip(fittedText() != currentText() ? currentText() : QString());
}

int ComboWidget::leftNeighbourEdge() const {
  if (parentWidget() == nullptr) return 0;
  int edge = 0;
  for (const QWidget* sibling :
       parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // isHidden, unlike isVisible, lets siblings count while the dialog itself is not yet shown.
    if (sibling == this || sibling->isHidden()) continue;
    const QRect other = sibling->geometry();
    const bool beside = other.top() < geometry().bottom() && other.bottom() > geometry().top();
    // QRect::right() is the last pixel inside, so the first free one is right() + 1, which never
    // exceeds x().
    if (beside && other.right() < x()) edge = std::max(edge, other.right() + 1);
  }
  return edge;
}

void ComboWidget::widenLeftwardFor(const QString& entry) {
  const int missing = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(entry))) +
                      2 - fieldWidth();
  if (missing <= 0) return;
  const int right = x() + width();
  // With x 100, width 60, 25 pixels missing and a neighbour ending at 80, left is 80 and the width
  // 80.
  const int left = std::max(leftNeighbourEdge(), x() - missing);
  setGeometry(left, y(), right - left, height());
}

} // namespace kanvo
