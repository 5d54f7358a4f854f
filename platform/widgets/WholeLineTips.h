#pragma once

#include <QObject>

class QAbstractItemView;

namespace kanvo {

// WholeLineTips shows a line of a list whole in a tooltip when the list cuts it: a line wider
// than the list, or scrolled partly out of sight, shows its full text while the mouse rests on
// it. A line shown whole gets no tooltip. It watches one view's viewport and owns nothing of
// the view; it changes neither the lines nor how they are drawn.
class WholeLineTips : public QObject {
public:
  /// Watches \p view; the watcher is a child of the view and goes with it.
  static void watch(QAbstractItemView& view);

  /// True when \p view shows line \p row (of column 0) cut at one of its edges.
  [[nodiscard]] static bool isCut(const QAbstractItemView& view, int row);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit WholeLineTips(QAbstractItemView& view);

  QAbstractItemView& view;
};

} // namespace kanvo
