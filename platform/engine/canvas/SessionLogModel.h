#pragma once

#include "platform/engine/model/SessionTrace.h"
#include "platform/engine/model/TextBlocks.h"

#include <QAbstractListModel>
#include <QColor>
#include <QPalette>

#include <cstdint>
#include <deque>
#include <string_view>

namespace kanvo {

// SessionLogModel holds the session log of the run, one row a line, newest last: pass headers
// with their times, the responses, requests and results of each pass, and the engine's log
// lines. Lines are added at the end, and the oldest are dropped once the log holds more than
// its cap of lines or bytes; the first row then says how many went. A line costs its text in
// large shared blocks and 16 bytes beside it, whatever is done with it: its display text is
// made when the row is read and never kept. Lines may be stored without telling the views and
// announced later, all at once (a pass of 10 000 lines is one insertion). Each stored line
// keeps its number in the run, so that whoever remembers lines (the filter) can tell which are
// gone. It colours the lines that report an error and the caret lines that point at one; it neither
// filters nor writes files.
class SessionLogModel : public QAbstractListModel {
public:
  /// What the log keeps at most by default: lines, and bytes of their texts. The pane's list
  /// lays out every row again when rows come, so the lines it holds are what a pass costs
  /// there: 200 000 lines keep a pass under about 10 ms and the log under about 10 MB.
  static constexpr size_t defaultLineCap = 200000;
  static constexpr size_t defaultByteCap = size_t{32} << 20;

  /// One stored line: its kind, its text as it came, and whether that text shows as it is
  /// (ASCII without line breaks), so that a search can read its bytes.
  struct Line {
    SessionLine::Kind kind;
    std::string_view text;
    bool plain;
  };

  explicit SessionLogModel(size_t lineCap = defaultLineCap, size_t byteCap = defaultByteCap);

  /// The colour of a line that reports an error.
  [[nodiscard]] static QColor errorColour(const QPalette& palette);
  /// What every row of \p kind begins with.
  [[nodiscard]] static std::string_view prefixOf(SessionLine::Kind kind);
  /// The row a line of \p kind with \p text shows.
  [[nodiscard]] static QString shownText(SessionLine::Kind kind, std::string_view text);

  /// Appends \p line and announces it.
  void append(const SessionLine& line);
  /// Appends a line of \p kind with \p text (copied) and announces it with any stored before.
  void append(SessionLine::Kind kind, std::string_view text);
  /// Stores a line of \p kind with \p text (copied) without telling the views yet.
  void store(SessionLine::Kind kind, std::string_view text);
  /// Tells the views of the lines stored since the last announcement, in one insertion, after
  /// dropping the oldest lines beyond the cap.
  void announce();
  /// Drops every line.
  void clear();

  /// The text of row \p row as it is shown and saved.
  [[nodiscard]] QString textAt(int row) const;
  /// True when row \p row reports an error.
  [[nodiscard]] bool isError(int row) const;
  /// True when row 0 says how many of the oldest lines were dropped.
  [[nodiscard]] bool hasDroppedNote() const { return dropped > 0; }
  /// How many of the oldest lines were dropped.
  [[nodiscard]] uint64_t droppedLines() const { return dropped; }
  /// The numbers in the run of the lines shown: from firstLine() up to endLine().
  [[nodiscard]] uint64_t firstLine() const { return dropped; }
  [[nodiscard]] uint64_t endLine() const { return dropped + announced; }
  /// Line number \p number, which must be shown (firstLine() <= number < endLine()).
  [[nodiscard]] Line line(uint64_t number) const;
  /// The row that shows line number \p number.
  [[nodiscard]] int rowOf(uint64_t number) const;
  /// The line number row \p row shows, or -1 for the note on dropped lines.
  [[nodiscard]] int64_t lineAtRow(int row) const;

  [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
  struct Row {
    const char* text; ///< in one of the blocks
    uint32_t length;
    uint8_t kind; ///< a SessionLine::Kind
    bool plain;
  };
  static_assert(sizeof(Row) == 16, "a stored line costs 16 bytes beside its text");

  void dropOldest();
  [[nodiscard]] QString droppedNote() const;

  size_t lineCap;
  size_t byteCap;
  std::deque<Row> rows;
  TextBlocks texts;
  uint64_t dropped = 0;
  size_t announced = 0; ///< stored rows the views know of
};

} // namespace kanvo
