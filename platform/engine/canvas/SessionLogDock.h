#pragma once

#include "platform/engine/model/Failure.h"

#include <QDockWidget>

class QLineEdit;
class QListView;

namespace kanvo {

class SessionLogFilter;
class SessionLogModel;

// SessionLogDock is the pane under the canvas that shows the session log: a list view over the
// engine's session log model, a filter field that keeps the lines containing its text, and
// Clear, Copy and "Save as…" (plain text). The person may hide it or float it. The list follows
// the newest line while it is scrolled to the end. It shows and saves the log; it does not
// make its lines.
class SessionLogDock : public QDockWidget {
public:
  SessionLogDock(SessionLogModel& log, QWidget* parent);

  /// Keeps only the lines containing \p text (case-insensitive); empty keeps all.
  void setFilter(const QString& text);
  /// The lines shown now (after the filter), one a line.
  [[nodiscard]] QString shownText() const;
  /// The selected lines shown, or all of them when none is selected.
  [[nodiscard]] QString copiedText() const;
  /// Writes the shown lines to \p path as plain text; fails with "Cannot write PATH" when it
  /// cannot.
  [[nodiscard]] Failure saveTo(const QString& path) const;
  /// The list view, for tests and the player.
  [[nodiscard]] QListView& list() const { return *view; }

private:
  void copy() const;
  void askSave();
  void followNewest();

  SessionLogModel& log;
  SessionLogFilter* shown;
  QListView* view;
  QLineEdit* filter;
  bool followPosted = false;
};

} // namespace kanvo
