#pragma once

#include "platform/engine/model/SessionTrace.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanvo {

/// One row of the console's transcript.
struct TranscriptRow {
  /// Request rows hold one line each of a request as it was typed (the first Request, the rest
  /// Continued); a Caret row stands under the line before it and marks the wrong word.
  enum class Kind { Request, Continued, Result, Error, Caret, Message };
  Kind kind = Kind::Message;
  std::string text;
  uint64_t request = 0; ///< for request rows: the number of their request (1 = the first)
};

// Transcript is what the console shows, as a shell shows it: each request as it was typed, then
// what its pass gave (its results, its errors with a caret line under the wrong word of the
// line that holds it), then the engine's messages of that pass; and, between passes, every line
// the engine says outside one (modules, images, exports, recordings). It reads the session
// log's lines as they come and picks them: a pass that follows a request sent here is this
// console's, every other pass is left out. It is bounded as the session log is, in lines and
// bytes, the oldest rows going first; clearing the view keeps the record. It shows nothing and
// sends nothing: the console sends, and its view draws the rows.
class Transcript {
public:
  static constexpr size_t defaultLineCap = 10000;
  static constexpr size_t defaultByteCap = size_t{2} << 20;

  /// Where the first error of the last run stands: in its \c request th request (0 = the
  /// first one sent), on line \c line of it, from column \c column over \c width columns.
  struct ErrorSpot {
    size_t request = 0;
    size_t line = 0;
    size_t column = 0;
    size_t width = 0;
    bool operator==(const ErrorSpot&) const = default;
  };

  explicit Transcript(size_t lineCap = defaultLineCap, size_t byteCap = defaultByteCap);

  /// The requests \p typed (as typed, line breaks "\n") are sent, in this order, in one pass.
  void sent(const std::vector<std::string>& typed);
  /// The session log's next line.
  void sessionLine(SessionLine::Kind kind, std::string_view text);
  /// The session log has told of every line it holds so far.
  void linesEnd();
  /// The sending is over: requests whose pass did not come (no client to run one) show anyway.
  void sendingEnd();
  /// Starts the view afresh after the last row; the rows stay in the record.
  void clearView();

  /// The rows shown: those after the view's start that are still kept.
  [[nodiscard]] size_t shownCount() const;
  [[nodiscard]] const TranscriptRow& shownRow(size_t index) const;
  /// Row \p row as it is shown and saved: its mark in front ("> " before a request).
  [[nodiscard]] static std::string shownText(const TranscriptRow& row);
  /// True when \p row reports an error: an error result, a caret, or a message of a failure
  /// (one that begins "Error: " or "cannot ", or says that something "could not be" done).
  [[nodiscard]] static bool isError(const TranscriptRow& row);
  /// The whole request shown row \p index belongs to, as typed; "" for other rows.
  [[nodiscard]] std::string requestAt(size_t index) const;
  /// Every row kept, cleared from the view or not, one a line, as a file of it holds them;
  /// led by a line saying how many went when the oldest were dropped.
  [[nodiscard]] std::string text() const;
  /// How many of the oldest rows were dropped.
  [[nodiscard]] uint64_t droppedRows() const { return dropped; }
  /// The first error of the requests sent last, once their pass is shown.
  [[nodiscard]] const std::optional<ErrorSpot>& lastError() const { return firstError; }

  /// The caret rows under each line of \p typed for \p caret, the caret line under it as the
  /// session log writes it on one row (a line break three columns): pairs of line and caret.
  [[nodiscard]] static std::vector<std::pair<size_t, std::string>>
  caretsByLine(std::string_view typed, std::string_view caret);

private:
  void append(TranscriptRow::Kind kind, std::string_view text, uint64_t request = 0);
  void showRequest(size_t index);
  void caretFor(std::string_view caret);
  void flushPending();
  void dropOldest();

  size_t lineCap;
  size_t byteCap;
  std::deque<TranscriptRow> rows;
  size_t bytes = 0;
  uint64_t dropped = 0;
  uint64_t viewStart = 0; ///< the number in the run of the first row shown
  uint64_t requests = 0;  ///< requests shown so far

  /// Requests sent whose pass has not come yet, and how many of them the pass showed.
  std::vector<std::string> pending;
  size_t pendingShown = 0;
  bool awaiting = false;        ///< sent; the next pass is this console's
  bool inOwnPass = false;       ///< the lines coming belong to this console's pass
  bool afterOwnRequest = false; ///< the line before was one of this console's requests
  std::vector<std::string> heldMessages;
  std::optional<ErrorSpot> firstError;
};

} // namespace kanvo
