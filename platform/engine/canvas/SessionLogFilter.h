#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QTimer>

#include <chrono>

#include <cstdint>
#include <deque>
#include <string>

namespace kanvo {

class SessionLogModel;

// SessionLogFilter shows the rows of the session log whose text contains the filter text
// (case-insensitive), in order; an empty filter shows all, and the log's note on dropped lines
// always shows. The log only grows at its end, drops its oldest lines or is emptied, so the
// shown rows are the numbers of the matching lines: found by one search over the log's stored
// bytes when the filter changes (only over the last matches when the filter text grew, since
// nothing else can match then), checked one by one as lines arrive, and forgotten as the log
// drops them. Lines that do not show as their bytes (other than ASCII, or with line breaks)
// are compared as shown. Typing filters at once while a search costs less than a short pause;
// only where it would cost more (a log far longer than the cap keeps) does it wait for that
// pause, so that a word typed into it is searched for once. What a search costs per line is
// learnt from the searches made. It shows the log's lines; it changes none.
class SessionLogFilter : public QAbstractListModel {
public:
  /// How long typing must pause before the filter follows it, in milliseconds.
  static constexpr int typingPause = 150;

  SessionLogFilter(const SessionLogModel& log, QObject* parent);

  /// Shows the rows containing \p text, now.
  void setNeedle(const QString& text);
  /// Shows the rows containing \p text: now when a search of the whole log costs less than
  /// typingPause, else once typingPause has passed without another call.
  void setNeedleSoon(const QString& text);
  /// True when setNeedleSoon waits for the pause: a search would cost more than it.
  [[nodiscard]] bool waitsForPause() const;
  /// The log row that row \p row shows.
  [[nodiscard]] int sourceRow(int row) const;

  [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
  [[nodiscard]] bool matches(uint64_t line) const;
  [[nodiscard]] int noteRows() const { return note ? 1 : 0; }
  void refilter(bool narrow);
  /// Learns what a search costs from one that searched \p searched lines in \p took.
  void timed(uint64_t searched, std::chrono::steady_clock::duration took);
  void arrived(int first, int last);
  void going(int first, int last);
  void gone(int first, int last);
  void noteChanged();

  const SessionLogModel& log;
  QString needle;
  /// The needle in lower case, when it is ASCII (else empty): compared with lowered bytes.
  std::string asciiNeedle;
  /// The matching lines by their numbers; unused while the needle is empty (all lines show).
  std::deque<uint64_t> lines;
  /// While the needle is empty: the log's rows, shown one for one, as far as told.
  int allRows = 0;
  /// While the needle is not empty: row 0 shows the log's note on dropped lines.
  bool note = false;
  QString pending;
  QTimer pause;
  /// What searching one line has cost, in seconds; 0 until a search of many lines is timed.
  double secondsPerLine = 0;
  mutable std::string lowered; ///< one row's bytes in lower case, reused from row to row
};

} // namespace kanvo
