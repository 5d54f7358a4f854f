#include "platform/framework/ListWidget.h"

#include "platform/widgets/ContrastColour.h"

#include "platform/framework/WindowLink.h"
#include "platform/widgets/WholeLineTips.h"

#include <QEvent>
#include <QPalette>
#include <QSignalBlocker>

namespace kanvo {

namespace {
constexpr QLatin1StringView errorMark("Error: ");
}

ListWidget::ListWidget(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // A pass can fill a list with thousands of lines. Laid out all at once, their sizes (each
  // line's text measured) hold back the first paint by many milliseconds; in batches the
  // first screenful paints at once and the rest follows in later turns of the loop. Every line
  // keeps its own size (no uniform sizes), so a long line further down still widens the
  // horizontal scroll range once its batch is laid out.
  setLayoutMode(QListView::Batched);
  setBatchSize(layoutBatch);
  connect(model(), &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { markErrorLines(first, last); });
  // A result or error line wider than the list shows whole while the mouse rests on it.
  WholeLineTips::watch(*this);
}

QColor ListWidget::errorColour(const QPalette& palette) { return ContrastColour::error(palette); }

void ListWidget::markErrorLines(int first, int last) {
  // The lines have just come: the view reads their colour when it first paints them, and a
  // notification per line would cost more than the colour itself when a pass adds thousands.
  const QSignalBlocker quiet(model());
  // One brush for all of them: every error line shares its data instead of holding a copy.
  const QColor colour = errorColour(palette());
  if (errorBrush.color() != colour) errorBrush = QBrush(colour);
  for (int row = first; row <= last; ++row) {
    QListWidgetItem* line = item(row);
    if (line != nullptr && line->text().startsWith(errorMark)) line->setForeground(errorBrush);
  }
}

QItemSelectionModel::SelectionFlags ListWidget::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const {
  if (!index.isValid()) return QItemSelectionModel::NoUpdate;
  const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
  const bool key = event != nullptr && event->type() == QEvent::KeyPress;
  if (flags == QItemSelectionModel::NoUpdate && !key) return flags;
  // Never a toggle or a deselection: a list box line is selected by moving to it.
  return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void ListWidget::mousePressEvent(QMouseEvent* event) {
  if (WindowLink* link = WindowLink::of(this)) link->pressStarts();
  QListWidget::mousePressEvent(event);
}

} // namespace kanvo
