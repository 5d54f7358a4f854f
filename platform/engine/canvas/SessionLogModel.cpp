#include "platform/engine/canvas/SessionLogModel.h"

#include "platform/widgets/ContrastColour.h"

#include <QGuiApplication>

#include "platform/widgets/ToolkitText.h"

#include <algorithm>

namespace kanvo {

namespace {

// A request may hold line breaks; the log shows it on one row.
QString oneRow(std::string_view text) {
  QString row = ToolkitText::shown(text);
  row.replace("\r\n", QString::fromUtf8(" \u23ce "));
  row.replace('\n', QString::fromUtf8(" \u23ce "));
  row.replace('\r', ' ');
  return row;
}

// True when \p text shows byte for byte: ASCII without line breaks.
bool showsAsItIs(std::string_view text) {
  // One pass without early exits, which the compiler turns into wide compares.
  unsigned char high = 0;
  bool breaks = false;
  for (const char c : text) {
    high |= static_cast<unsigned char>(c);
    breaks |= (c == '\r') | (c == '\n');
  }
  return high < 0x80 && !breaks;
}

// What the log keeps once it has dropped lines: a sixteenth below each cap, so that lines are
// dropped in large steps and not one at a time with every new line.
size_t belowCap(size_t cap) { return cap - cap / 16; }

} // namespace

SessionLogModel::SessionLogModel(size_t lineCap, size_t byteCap)
    : lineCap(std::max<size_t>(lineCap, 1)), byteCap(byteCap) {}

std::string_view SessionLogModel::prefixOf(SessionLine::Kind kind) {
  switch (kind) {
  case SessionLine::Kind::Pass: return "Pass ";
  case SessionLine::Kind::Response: return "  response: ";
  case SessionLine::Kind::Request: return "  request:  ";
  case SessionLine::Kind::Result: return "  result:   ";
  case SessionLine::Kind::Log: return "Log: ";
  // As wide as a request's prefix, so that the carets stand under the request's characters.
  case SessionLine::Kind::Caret: return "            ";
  }
  return {};
}

QString SessionLogModel::shownText(SessionLine::Kind kind, std::string_view text) {
  const std::string_view prefix = prefixOf(kind);
  return QString::fromLatin1(prefix.data(), static_cast<qsizetype>(prefix.size())) + oneRow(text);
}

void SessionLogModel::append(const SessionLine& line) { append(line.kind, line.text); }

void SessionLogModel::append(SessionLine::Kind kind, std::string_view text) {
  store(kind, text);
  announce();
}

void SessionLogModel::store(SessionLine::Kind kind, std::string_view text) {
  const uint64_t number = dropped + rows.size();
  rows.push_back({texts.keep(text, number), static_cast<uint32_t>(text.size()),
                  static_cast<uint8_t>(kind), showsAsItIs(text)});
}

void SessionLogModel::announce() {
  if (rows.size() == announced) return;
  dropOldest();
  const int note = hasDroppedNote() ? 1 : 0;
  const int first = note + static_cast<int>(announced);
  beginInsertRows(QModelIndex(), first, note + static_cast<int>(rows.size()) - 1);
  announced = rows.size();
  endInsertRows();
}

void SessionLogModel::dropOldest() {
  uint64_t keepFrom = dropped;
  if (rows.size() > lineCap) keepFrom = dropped + rows.size() - belowCap(lineCap);
  // Bytes go a block at a time (a block is freed when its last line goes).
  if (texts.bytes() > byteCap)
    keepFrom = std::max(keepFrom, texts.keepingAtMost(belowCap(byteCap)));
  if (keepFrom == dropped) return;

  const size_t count = static_cast<size_t>(keepFrom - dropped);
  const bool noted = hasDroppedNote();
  // The lines the views know of are removed as rows; the rest never reached them.
  const size_t shownGoing = std::min(count, announced);
  if (shownGoing > 0) {
    const int note = noted ? 1 : 0;
    beginRemoveRows(QModelIndex(), note, note + static_cast<int>(shownGoing) - 1);
    rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(shownGoing));
    dropped += shownGoing;
    announced -= shownGoing;
    endRemoveRows();
  }
  rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count - shownGoing));
  dropped += count - shownGoing;
  texts.forgetBefore(dropped);
  if (noted) {
    emit dataChanged(index(0), index(0));
    return;
  }
  beginInsertRows(QModelIndex(), 0, 0);
  endInsertRows();
}

void SessionLogModel::clear() {
  beginResetModel();
  rows.clear();
  texts.clear();
  dropped = 0;
  announced = 0;
  endResetModel();
}

QColor SessionLogModel::errorColour(const QPalette& palette) {
  return ContrastColour::error(palette);
}

QString SessionLogModel::droppedNote() const {
  return QString("(%1 older lines dropped: the session log keeps at most %2 lines and %3 MB)")
      .arg(dropped)
      .arg(lineCap)
      .arg(byteCap >> 20);
}

QString SessionLogModel::textAt(int row) const {
  const int64_t number = lineAtRow(row);
  if (number < 0) return row == 0 && hasDroppedNote() ? droppedNote() : QString();
  const Line shown = line(static_cast<uint64_t>(number));
  return shownText(shown.kind, shown.text);
}

bool SessionLogModel::isError(int row) const {
  const int64_t number = lineAtRow(row);
  if (number < 0) return false;
  const Line shown = line(static_cast<uint64_t>(number));
  return shown.kind == SessionLine::Kind::Caret ||
         (shown.kind != SessionLine::Kind::Pass && shown.text.substr(0, 7) == "Error: ");
}

SessionLogModel::Line SessionLogModel::line(uint64_t number) const {
  const Row& row = rows[static_cast<size_t>(number - dropped)];
  return {static_cast<SessionLine::Kind>(row.kind), std::string_view(row.text, row.length),
          row.plain};
}

int SessionLogModel::rowOf(uint64_t number) const {
  return static_cast<int>(number - dropped) + (hasDroppedNote() ? 1 : 0);
}

int64_t SessionLogModel::lineAtRow(int row) const {
  const int note = hasDroppedNote() ? 1 : 0;
  if (row < note || row >= rowCount()) return -1;
  return static_cast<int64_t>(dropped) + (row - note);
}

int SessionLogModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return (hasDroppedNote() ? 1 : 0) + static_cast<int>(announced);
}

QVariant SessionLogModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return textAt(index.row());
  if (role == Qt::ForegroundRole && isError(index.row()))
    return errorColour(QGuiApplication::palette());
  return {};
}

} // namespace kanvo
