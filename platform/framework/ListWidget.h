#pragma once

#include <QListWidget>

// ListWidget is a list box of a dialog: at most one line selected, and a selection that only a
// line can change (a click beside the lines or with Ctrl keeps it, as list boxes do). It tells
// its link when the mouse goes down so that a click on the line already selected still reports
// the selection. The link and the dialog send the notifications; this class only shapes input.
class ListWidget : public QListWidget {
public:
  explicit ListWidget(QWidget* parent);

protected:
  [[nodiscard]] QItemSelectionModel::SelectionFlags
  selectionCommand(const QModelIndex& index, const QEvent* event) const override;
  void mousePressEvent(QMouseEvent* event) override;
};
