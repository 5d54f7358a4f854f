#pragma once

#include "platform/engine/model/SessionTrace.h"

#include <QAbstractListModel>
#include <QColor>

#include <vector>

// SessionLogModel holds the session log of the run, one row a line, newest last: pass headers
// with their times, the responses, requests and results of each pass, and the engine's log
// lines. Rows are only appended (or all cleared), so a view over 100 000 lines stays as quick
// as one over ten. It colours the lines that report an error; it neither filters nor writes
// files (the session log dock does).
class SessionLogModel : public QAbstractListModel {
public:
  /// The colour of a line that reports an error.
  [[nodiscard]] static QColor errorColour() { return QColor(200, 0, 0); }

  /// Appends \p line.
  void append(const SessionLine& line);
  /// Drops every line.
  void clear();
  /// The text of row \p row as it is shown and saved.
  [[nodiscard]] QString textAt(int row) const;
  /// True when row \p row reports an error.
  [[nodiscard]] bool isError(int row) const;

  [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
  struct Row {
    SessionLine line;
    QString shown; ///< made once: filtering and painting read it again and again
  };
  std::vector<Row> lines;
};
