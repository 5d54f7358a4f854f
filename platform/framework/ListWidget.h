#pragma once

#include <QBrush>
#include <QListWidget>

namespace kanvo {

// ListWidget is a list box of a dialog: at most one line selected, and a selection that only a
// line can change (a click beside the lines or with Ctrl keeps it, as list boxes do). It tells
// its link when the mouse goes down so that a click on the line already selected still reports
// the selection. The link and the dialog send the notifications; this class only shapes input
// and presentation: a line that begins with "Error: " (the program's mark of a failure) is drawn
// in the error colour, and a line the list cuts shows whole in a tooltip. Its text and place
// stay as they are.
class ListWidget : public QListWidget {
public:
  explicit ListWidget(QWidget* parent);

  /// The lines laid out in one turn of the loop: a screenful of a list box of the dialog.
  static constexpr int layoutBatch = 25;
  /// The colour of error lines: a red that stands out from \p palette's base, light or dark.
  [[nodiscard]] static QColor errorColour(const QPalette& palette);

protected:
  [[nodiscard]] QItemSelectionModel::SelectionFlags
  selectionCommand(const QModelIndex& index, const QEvent* event) const override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void markErrorLines(int first, int last);

  QBrush errorBrush;
};

} // namespace kanvo
