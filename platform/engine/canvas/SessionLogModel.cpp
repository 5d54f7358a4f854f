#include "platform/engine/canvas/SessionLogModel.h"

#include "platform/framework/ToolkitText.h"

namespace {

// A request may hold line breaks; the log shows it on one row.
QString oneRow(const std::string& text) {
  QString row = ToolkitText::shown(text);
  row.replace("\r\n", QString::fromUtf8(" \u23ce "));
  row.replace('\n', QString::fromUtf8(" \u23ce "));
  row.replace('\r', ' ');
  return row;
}

QString prefix(SessionLine::Kind kind) {
  switch (kind) {
  case SessionLine::Kind::Pass: return "Pass ";
  case SessionLine::Kind::Response: return "  response: ";
  case SessionLine::Kind::Request: return "  request:  ";
  case SessionLine::Kind::Result: return "  result:   ";
  case SessionLine::Kind::Log: return "Log: ";
  }
  return {};
}

} // namespace

void SessionLogModel::append(const SessionLine& line) {
  const int row = static_cast<int>(lines.size());
  beginInsertRows(QModelIndex(), row, row);
  lines.push_back({line, prefix(line.kind) + oneRow(line.text)});
  endInsertRows();
}

void SessionLogModel::clear() {
  beginResetModel();
  lines.clear();
  endResetModel();
}

QString SessionLogModel::textAt(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return lines[static_cast<size_t>(row)].shown;
}

bool SessionLogModel::isError(int row) const {
  if (row < 0 || row >= rowCount()) return false;
  const SessionLine& line = lines[static_cast<size_t>(row)].line;
  return line.kind != SessionLine::Kind::Pass && line.text.rfind("Error: ", 0) == 0;
}

int SessionLogModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines.size());
}

QVariant SessionLogModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return textAt(index.row());
  if (role == Qt::ForegroundRole && isError(index.row())) return errorColour();
  return {};
}
