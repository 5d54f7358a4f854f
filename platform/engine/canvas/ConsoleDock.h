#pragma once

#include "client/KVIfc.h"
#include "core/Failure.h"
#include "platform/engine/canvas/CanvasInput.h"
#include "platform/engine/model/Transcript.h"

#include <QDockWidget>

#include <optional>
#include <string>
#include <vector>

class QListView;
class QPlainTextEdit;

namespace kanvo {

class ConsoleTranscriptModel;

// ConsoleDock is the console pane of the canvas window: the transcript (ConsoleTranscriptModel)
// with the input under it, as a shell has them. Enter runs the input, Shift+Enter breaks the
// line, Up on its first line and Down on its last walk the request history the Client Manager
// shares, Escape gives the keys back to the picture (left), Ctrl+L clears the view, and a
// click on an earlier request puts it into the input; completion is the request box's
// (Ctrl+Space, Tab after a word). A request goes the way of one applied in the Client Manager:
// through the program's command that applies requests, or, in a program without one, to the
// engine with a Respond, as the dialog would send it. "Save transcript…" writes the transcript
// through the one file writer. It draws nothing of the picture and keeps no history of its own.
class ConsoleDock : public QDockWidget {
  Q_OBJECT

public:
  ConsoleDock(KVIfc::Impl& engine, QWidget* parent);

  /// Runs what the input holds, as Enter does; an input of blanks only runs nothing.
  void run();
  /// Puts \p text into the input and runs it.
  void runText(const QString& text);
  /// Sends \p requests (texts as they are to be sent) in one pass; \p typed is how the
  /// transcript shows them. The first error of the run, once its pass is shown.
  std::optional<Transcript::ErrorSpot> send(const std::vector<std::string>& typed,
                                            const std::vector<std::string>& requests);
  /// Writes the transcript to \p path, whole or not at all; fails with "The transcript could
  /// not be saved to 'PATH': WHY".
  [[nodiscard]] Failure saveTo(const QString& path);
  /// Asks where to save the transcript, and saves it there.
  void askSave();
  /// Clears the view of the transcript, as Ctrl+L does.
  void clearView();

  /// The transcript's list and the input, for tests and the player.
  [[nodiscard]] QListView& transcriptView() const { return *view; }
  [[nodiscard]] QPlainTextEdit& input() const { return *box; }
  /// The transcript's model.
  [[nodiscard]] const ConsoleTranscriptModel& transcript() const { return *rows; }

signals:
  /// Escape was pressed in the input: the focus is to go elsewhere.
  void left();
  /// A request is about to run from the input, or the transcript to be saved.
  void seen(const CanvasInput& input);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool keyInInput(int key, Qt::KeyboardModifiers modifiers);
  void showHistory(const std::string& request);
  void takeRequestAt(int row);

  KVIfc::Impl& engine;
  ConsoleTranscriptModel* rows;
  QListView* view;
  QPlainTextEdit* box;
};

} // namespace kanvo
