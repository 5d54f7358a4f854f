#pragma once

#include "platform/engine/model/SessionTrace.h"

#include <QAbstractListModel>
#include <QColor>

#include <memory>
#include <string_view>
#include <vector>

namespace kanvo {

// SessionLogModel holds the session log of the run, one row a line, newest last: pass headers
// with their times, the responses, requests and results of each pass, and the engine's log
// lines. Rows are only appended (or all cleared), so a view over 100 000 lines stays as quick
// as one over ten. The lines' texts are kept in large blocks (no heap copy per line) and turned
// into display text once, when a row is first shown or read. It colours the lines that report
// an error; it neither filters nor writes files (the session log dock does).
class SessionLogModel : public QAbstractListModel {
public:
  /// The colour of a line that reports an error.
  [[nodiscard]] static QColor errorColour() { return QColor(200, 0, 0); }

  /// Appends \p line.
  void append(const SessionLine& line);
  /// Appends a line of \p kind with \p text (copied).
  void append(SessionLine::Kind kind, std::string_view text);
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
    SessionLine::Kind kind;
    std::string_view text; ///< in one of the blocks
    mutable QString shown; ///< made once, when first read: filtering and painting read it often
  };

  std::string_view keep(std::string_view text);

  std::vector<Row> lines;
  std::vector<std::unique_ptr<char[]>> blocks;
  char* blockNext = nullptr; ///< the free end of the last block
  size_t blockLeft = 0;
};

} // namespace kanvo
