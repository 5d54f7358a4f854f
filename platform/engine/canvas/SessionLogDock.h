#pragma once

#include "core/Failure.h"

#include <QDockWidget>

class QLineEdit;
class QListView;

namespace kanvo {

class SessionLogFilter;
class SessionLogModel;

// SessionLogDock is the pane under the canvas that shows the session log: a list view over the
// engine's session log model, a filter field that keeps the lines containing its text, and
// Clear, Copy and "Save as…" (plain text). The person may hide it or float it. The list follows
// the newest line whenever it is at its end, filter or not; a line cut at its edge shows whole
// in a tooltip; Escape in the filter says it is left (filterLeft), so that the keys go back. It
// shows and saves the log; it does not make its lines.
class SessionLogDock : public QDockWidget {
  Q_OBJECT

public:
  SessionLogDock(SessionLogModel& log, QWidget* parent);

  /// Keeps only the lines containing \p text (case-insensitive); empty keeps all.
  void setFilter(const QString& text);
  /// The lines shown now (after the filter), one a line.
  [[nodiscard]] QString shownText() const;
  /// The selected lines shown, or all of them when none is selected.
  [[nodiscard]] QString copiedText() const;
  /// Writes the shown lines to \p path as plain text, whole or not at all; fails with "The
  /// session log could not be saved to 'PATH': WHY" when it cannot.
  [[nodiscard]] Failure saveTo(const QString& path) const;
  /// The list view, for tests and the player.
  [[nodiscard]] QListView& list() const { return *view; }

signals:
  /// Escape was pressed in the filter: the focus is to go elsewhere.
  void filterLeft();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void showClearButton(const QString& text);
  void copy() const;
  void askSave();
  void followTheEnd();
  void followNewest();
  [[nodiscard]] bool atEnd() const;

  SessionLogModel& log;
  SessionLogFilter* shown;
  QListView* view;
  QLineEdit* filter;
  bool followPosted = false;
  bool atEndBefore = true; ///< the view was at its end when the lines last began to change
};

} // namespace kanvo
