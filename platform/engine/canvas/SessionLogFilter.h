#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

namespace kanvo {

class SessionLogModel;

// SessionLogFilter shows the rows of the session log whose text contains the filter text
// (case-insensitive), in order; an empty filter shows all. The log only grows at its end or
// is emptied, so the shown rows are the matching log rows, found by a plain search once per
// filter change and checked one by one as lines arrive: a general sorting and filtering proxy
// costs far more on a log of 100 000 lines. It shows the log's lines; it changes none.
class SessionLogFilter : public QAbstractListModel {
public:
  SessionLogFilter(const SessionLogModel& log, QObject* parent);

  /// Shows the rows containing \p text.
  void setNeedle(const QString& text);
  /// The log row that row \p row shows.
  [[nodiscard]] int sourceRow(int row) const { return rows[static_cast<size_t>(row)]; }

  [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
  [[nodiscard]] bool matches(int row) const;
  void refilter();
  void arrived(int first, int last);

  const SessionLogModel& log;
  QString needle;
  std::vector<int> rows;
};

} // namespace kanvo
