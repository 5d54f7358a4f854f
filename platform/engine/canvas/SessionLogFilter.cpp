/*
 * Stands between the log's model and a view, turning the log's row signals into its own. With an
 * empty needle it mirrors the log row for row and keeps just a count; otherwise it keeps the
 * ascending numbers of the matching lines, below the note row if there is one. Both change only
 * between this model's own begin and end calls, so that the count a view reads agrees with the
 * signals it has had.
 */
#include "platform/engine/canvas/SessionLogFilter.h"

#include "platform/engine/canvas/SessionLogModel.h"

#include <algorithm>
#include <chrono>

namespace kanvo {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// \p text in lower case, when it is all ASCII; empty otherwise.
std::string asciiLowered(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) return {};
    bytes.push_back(lowerAscii(static_cast<char>(c.unicode())));
  }
  return bytes;
}

} // namespace

SessionLogFilter::SessionLogFilter(const SessionLogModel& log, QObject* parent)
    : QAbstractListModel(parent), log(log) {
  pause.setSingleShot(true);
  pause.setInterval(typingPause);
  connect(&pause, &QTimer::timeout, this, [this] { setNeedle(pending); });
  connect(&log, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { arrived(first, last); });
  connect(&log, &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex&, int first, int last) { going(first, last); });
  connect(&log, &QAbstractItemModel::rowsRemoved, this,
          [this](const QModelIndex&, int first, int last) { gone(first, last); });
  connect(&log, &QAbstractItemModel::dataChanged, this, [this] { noteChanged(); });
  // A cleared log numbers its lines from 0 again, so the kept numbers mean nothing and the search
  // starts over.
  connect(&log, &QAbstractItemModel::modelReset, this, [this] { refilter(false); });
  refilter(false);
}

// Stopping the pause keeps a text still waiting from replacing this one later. Going from "err" to
// "error" rechecks the present matches; going back, or starting from an empty needle, which keeps
// no line numbers, searches the whole log.
void SessionLogFilter::setNeedle(const QString& text) {
  pause.stop();
  pending = text;
  if (text == needle) return;
  // Every line that holds the longer text holds the shorter one too.
  const bool narrow = !needle.isEmpty() && text.contains(needle, Qt::CaseInsensitive);
  needle = text;
  asciiNeedle = asciiLowered(text);
  refilter(narrow);
}

void SessionLogFilter::setNeedleSoon(const QString& text) {
  pending = text;
  if (!waitsForPause()) return setNeedle(text);
  pause.start();
}

// At 0.5 microseconds a line, 400,000 lines would take 200 ms, more than the 150 ms pause, so
// typing waits. Until a search has been timed the estimate is 0 and nothing waits.
bool SessionLogFilter::waitsForPause() const {
  const double lines = static_cast<double>(log.endLine() - log.firstLine());
  return lines * secondsPerLine * 1000 > typingPause;
}

int SessionLogFilter::sourceRow(int row) const {
  if (needle.isEmpty() || row < noteRows()) return row;
  return log.rowOf(lines[static_cast<size_t>(row - noteRows())]);
}

int SessionLogFilter::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  if (needle.isEmpty()) return allRows;
  return noteRows() + static_cast<int>(lines.size());
}

QVariant SessionLogFilter::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  return log.data(log.index(sourceRow(index.row())), role);
}

// The line must still be in the log, since its number is used as an offset from the oldest line
// kept.
bool SessionLogFilter::matches(uint64_t number) const {
  if (needle.isEmpty()) return true;
  const SessionLogModel::Line line = log.line(number);
  if (asciiNeedle.empty() || !line.plain)
    return SessionLogModel::shownText(line.kind, line.text).contains(needle, Qt::CaseInsensitive);
  // The row shows its prefix and its bytes as they are: both are searched in lower case.
  const std::string_view prefix = SessionLogModel::prefixOf(line.kind);
  lowered.resize(prefix.size() + line.text.size());
  std::transform(prefix.begin(), prefix.end(), lowered.begin(), lowerAscii);
  std::transform(line.text.begin(), line.text.end(), lowered.begin() + prefix.size(), lowerAscii);
  return std::string_view(lowered).find(asciiNeedle) != std::string_view::npos;
}

// With narrow set, lines must already hold the matches of a shorter text contained in the needle;
// only those are checked again.
void SessionLogFilter::refilter(bool narrow) {
  beginResetModel();
  note = log.hasDroppedNote();
  allRows = log.rowCount();
  if (needle.isEmpty()) {
    lines.clear();
  } else if (narrow) {
    std::erase_if(lines, [this](uint64_t line) { return !matches(line); });
  } else {
    lines.clear();
    const auto start = std::chrono::steady_clock::now();
    for (uint64_t line = log.firstLine(); line < log.endLine(); ++line)
      if (matches(line)) lines.push_back(line);
    // Only full searches are timed, as a narrowed one visits just the earlier matches.
    timed(log.endLine() - log.firstLine(), std::chrono::steady_clock::now() - start);
  }
  endResetModel();
}

void SessionLogFilter::timed(uint64_t searched, std::chrono::steady_clock::duration took) {
  // A search of few lines is too quick to time.
  constexpr uint64_t fewLines = 10000;
  if (searched < fewLines) return;
  secondsPerLine = std::chrono::duration<double>(took).count() / static_cast<double>(searched);
}

void SessionLogFilter::arrived(int first, int last) {
  if (needle.isEmpty()) {
    // The log has already grown here; allRows still holds the old count, as beginInsertRows
    // requires.
    beginInsertRows(QModelIndex(), first, last);
    allRows += last - first + 1;
    endInsertRows();
    return;
  }
  if (log.hasDroppedNote() && !note && first == 0 && last == 0) {
    // The log's note on dropped lines, which every filter shows first.
    beginInsertRows(QModelIndex(), 0, 0);
    note = true;
    endInsertRows();
    return;
  }
  std::deque<uint64_t> kept;
  for (int row = first; row <= last; ++row) {
    const int64_t line = log.lineAtRow(row);
    if (line >= 0 && matches(static_cast<uint64_t>(line)))
      kept.push_back(static_cast<uint64_t>(line));
  }
  if (kept.empty()) return;
  // New lines have the highest numbers, so adding them at the end keeps lines ascending, which the
  // binary search in gone relies on.
  const int at = rowCount();
  beginInsertRows(QModelIndex(), at, at + static_cast<int>(kept.size()) - 1);
  lines.insert(lines.end(), kept.begin(), kept.end());
  endInsertRows();
}

// An unfiltered view is told before the log's rows go. A filtered one waits for gone, when the
// log's new first line shows which matches went.
void SessionLogFilter::going(int first, int last) {
  if (needle.isEmpty()) beginRemoveRows(QModelIndex(), first, last);
}

void SessionLogFilter::gone(int first, int last) {
  if (needle.isEmpty()) {
    allRows -= last - first + 1;
    endRemoveRows();
    return;
  }
  // The log drops only its oldest lines.
  const auto kept = std::lower_bound(lines.begin(), lines.end(), log.firstLine());
  // With matches 3, 7 and 12 and a log that now starts at 10, count is 2: rows 0 and 1 go, or rows
  // 1 and 2 below a note.
  const int count = static_cast<int>(kept - lines.begin());
  if (count == 0) return;
  beginRemoveRows(QModelIndex(), noteRows(), noteRows() + count - 1);
  lines.erase(lines.begin(), kept);
  endRemoveRows();
}

void SessionLogFilter::noteChanged() {
  if (needle.isEmpty() || note) emit dataChanged(index(0), index(0));
}

} // namespace kanvo
