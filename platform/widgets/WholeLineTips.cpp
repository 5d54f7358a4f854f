/*
 * Answers the tooltip events of one view's viewport in place of the view. The filter finds the
 * line under the mouse, isCut measures that line's text against its item and the viewport, and the
 * tip is then shown or hidden.
 */
#include "platform/widgets/WholeLineTips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

namespace kanvo {

void WholeLineTips::watch(QAbstractItemView& view) {
  view.viewport()->installEventFilter(new WholeLineTips(view));
}

WholeLineTips::WholeLineTips(QAbstractItemView& view) : QObject(&view), view(view) {}

bool WholeLineTips::isCut(const QAbstractItemView& view, int row) {
  const QModelIndex index = view.model()->index(row, 0, view.rootIndex());
  if (!index.isValid()) return false;
  const QRect place = view.visualRect(index);
  // The text as the view draws it: its width in the view's font, inside the item's margins.
  const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
  const int textWidth = view.fontMetrics().horizontalAdvance(index.data().toString());
  const int left = place.left() + margin;
  const int right = left + textWidth;
  // With a margin of 3, an item 100 wide has room for 94: a text 95 wide is cut, however wide the
  // viewport is.
  return left < 0 || right > view.viewport()->width() || textWidth > place.width() - 2 * margin;
}

bool WholeLineTips::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || watched != view.viewport()) return false;
  const auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = view.indexAt(help->pos());
  if (!index.isValid() || !isCut(view, index.row())) {
    QToolTip::hideText();
    event->ignore();
    // True ends the event here even with no tip shown, so the view cannot answer it with a tip of
    // its own.
    return true;
  }
  QString text = index.data().toString();
  // A line is plain text, even one that begins like markup.
  if (Qt::mightBeRichText(text)) text = "<qt>" + text.toHtmlEscaped() + "</qt>";
  QToolTip::showText(help->globalPos(), text, view.viewport(), view.visualRect(index));
  return true;
}

} // namespace kanvo
