#include "platform/engine/canvas/SessionLogModel.h"

#include "platform/framework/ToolkitText.h"

#include <algorithm>
#include <cstring>

namespace kanvo {

namespace {

constexpr size_t blockSize = 64 * 1024;

// A request may hold line breaks; the log shows it on one row.
QString oneRow(std::string_view text) {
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

void SessionLogModel::append(const SessionLine& line) { append(line.kind, line.text); }

void SessionLogModel::append(SessionLine::Kind kind, std::string_view text) {
  const int row = static_cast<int>(lines.size());
  beginInsertRows(QModelIndex(), row, row);
  lines.push_back({kind, keep(text), QString()});
  endInsertRows();
}

void SessionLogModel::clear() {
  beginResetModel();
  lines.clear();
  blocks.clear();
  blockNext = nullptr;
  blockLeft = 0;
  endResetModel();
}

QString SessionLogModel::textAt(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  const Row& line = lines[static_cast<size_t>(row)];
  if (line.shown.isNull()) line.shown = prefix(line.kind) + oneRow(line.text);
  return line.shown;
}

bool SessionLogModel::isError(int row) const {
  if (row < 0 || row >= rowCount()) return false;
  const Row& line = lines[static_cast<size_t>(row)];
  return line.kind != SessionLine::Kind::Pass && line.text.substr(0, 7) == "Error: ";
}

std::string_view SessionLogModel::keep(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > blockLeft) {
    // A line longer than a block gets a block of its own size.
    const size_t size = std::max(blockSize, text.size());
    blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
    blockNext = blocks.back().get();
    blockLeft = size;
  }
  std::memcpy(blockNext, text.data(), text.size());
  const std::string_view kept(blockNext, text.size());
  blockNext += text.size();
  blockLeft -= text.size();
  return kept;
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

} // namespace kanvo
