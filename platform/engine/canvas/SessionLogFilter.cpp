#include "platform/engine/canvas/SessionLogFilter.h"

#include "platform/engine/canvas/SessionLogModel.h"

namespace kanvo {

SessionLogFilter::SessionLogFilter(const SessionLogModel& log, QObject* parent)
    : QAbstractListModel(parent), log(log) {
  connect(&log, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { arrived(first, last); });
  connect(&log, &QAbstractItemModel::modelReset, this, [this] { refilter(); });
  refilter();
}

void SessionLogFilter::setNeedle(const QString& text) {
  if (text == needle) return;
  needle = text;
  refilter();
}

int SessionLogFilter::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant SessionLogFilter::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  return log.data(log.index(sourceRow(index.row())), role);
}

bool SessionLogFilter::matches(int row) const {
  return needle.isEmpty() || log.textAt(row).contains(needle, Qt::CaseInsensitive);
}

void SessionLogFilter::refilter() {
  beginResetModel();
  rows.clear();
  for (int row = 0; row < log.rowCount(); ++row)
    if (matches(row)) rows.push_back(row);
  endResetModel();
}

void SessionLogFilter::arrived(int first, int last) {
  std::vector<int> kept;
  for (int row = first; row <= last; ++row)
    if (matches(row)) kept.push_back(row);
  if (kept.empty()) return;
  const int at = rowCount();
  beginInsertRows(QModelIndex(), at, at + static_cast<int>(kept.size()) - 1);
  rows.insert(rows.end(), kept.begin(), kept.end());
  endInsertRows();
}

} // namespace kanvo
