#include "platform/engine/canvas/ConsoleTranscriptModel.h"

#include "platform/engine/canvas/SessionLogModel.h"
#include "platform/framework/ListWidget.h"
#include "platform/widgets/ToolkitText.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>

namespace kanvo {

ConsoleTranscriptModel::ConsoleTranscriptModel(SessionLogModel& log, QObject* parent)
    : QAbstractListModel(parent), log(log) {
  connect(&log, &QAbstractItemModel::rowsInserted, this, [this] { readLog(); });
  readLog();
}

template <typename Change> void ConsoleTranscriptModel::changing(Change change) {
  // A pass changes rows anywhere from the newest request on, and the cap drops the oldest: the
  // list is told afresh, which for the transcript's few thousand rows costs little.
  beginResetModel();
  change();
  endResetModel();
}

void ConsoleTranscriptModel::readLog() {
  if (log.endLine() <= read) return;
  changing([this] {
    // Lines the log dropped before they were read are gone for the transcript too.
    for (uint64_t number = std::max(read, log.firstLine()); number < log.endLine(); ++number) {
      const SessionLogModel::Line line = log.line(number);
      rows.sessionLine(line.kind, line.text);
    }
    read = log.endLine();
    rows.linesEnd();
  });
}

void ConsoleTranscriptModel::sent(const std::vector<std::string>& typed) {
  changing([this, &typed] { rows.sent(typed); });
}

void ConsoleTranscriptModel::sendingEnd() {
  changing([this] { rows.sendingEnd(); });
}

void ConsoleTranscriptModel::clearView() {
  changing([this] { rows.clearView(); });
}

int ConsoleTranscriptModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows.shownCount());
}

QVariant ConsoleTranscriptModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TranscriptRow& row = rows.shownRow(static_cast<size_t>(index.row()));
  if (role == Qt::DisplayRole) return ToolkitText::shown(Transcript::shownText(row));
  if (role == Qt::ForegroundRole && Transcript::isError(row))
    return ListWidget::errorColour(QApplication::palette());
  return {};
}

} // namespace kanvo
