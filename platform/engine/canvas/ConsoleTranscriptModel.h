#pragma once

#include "platform/engine/model/Transcript.h"

#include <QAbstractListModel>

#include <cstdint>
#include <string>
#include <vector>

namespace kanvo {

class SessionLogModel;

// ConsoleTranscriptModel shows the console's transcript (Transcript) as a list, one row a line,
// the rows that report an error in the error colour of the list's palette. It reads the
// session log's lines as the log announces them, from the first line of the run, so that what
// was said before the console first showed is in it too. It sends nothing; the console tells
// it what it sent.
class ConsoleTranscriptModel : public QAbstractListModel {
public:
  explicit ConsoleTranscriptModel(SessionLogModel& log, QObject* parent = nullptr);

  /// The requests \p typed are being sent, in one pass.
  void sent(const std::vector<std::string>& typed);
  /// The sending is over.
  void sendingEnd();
  /// Empties the view; the record stays.
  void clearView();
  /// The transcript behind the rows.
  [[nodiscard]] const Transcript& transcript() const { return rows; }

  [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
  void readLog();
  template <typename Change> void changing(Change change);

  SessionLogModel& log;
  Transcript rows;
  uint64_t read = 0; ///< the number of the session log's next line to read
};

} // namespace kanvo
