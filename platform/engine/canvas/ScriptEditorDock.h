#pragma once

#include "core/Failure.h"
#include "platform/engine/canvas/CanvasInput.h"
#include "platform/engine/model/RecentFiles.h"

#include <QDockWidget>
#include <QFileSystemWatcher>

#include <string>

class QLabel;
class QMenu;

namespace kanvo {

class ConsoleDock;
class ScriptEdit;

// ScriptEditorDock is the script editor's pane of the canvas window: one .kvs script at a time
// in a ScriptEdit, with Run (Ctrl+Enter), Save (Ctrl+S) and "Save as…". Run sends the whole
// script after its header, or the lines of the selection, one request a line, through the
// console (ConsoleDock::send), which shows what came of it; the first error's line and word are
// marked in the text. Saving goes through the one file writer and keeps the header line first.
// A change of the file on disk is noticed and the person asked whether to load it again;
// unsaved changes are asked about before the script is closed or another opened. The files
// opened and saved last are kept in the per-user state folder and offered in `recentMenu`. It
// is the person's tool: the applications' own openScript and saveScript are not it.
class ScriptEditorDock : public QDockWidget {
  Q_OBJECT

public:
  ScriptEditorDock(ConsoleDock& console, QWidget* parent);
  ~ScriptEditorDock() override;

  /// Opens the script at \p path in place of the one shown (after asking about unsaved
  /// changes, which the person may keep); fails when it cannot be read or is no script.
  [[nodiscard]] Failure open(const QString& path);
  /// Asks which script to open and opens it.
  void askOpen();
  /// Writes the text to \p path, the header line first, whole or not at all; the script is
  /// then that file. Fails with "The script could not be saved to 'PATH': WHY".
  [[nodiscard]] Failure saveTo(const QString& path);
  /// Saves to the script's file, or asks where when it has none.
  void save();
  /// Asks where to save the script, and saves it there.
  void askSaveAs();
  /// Runs the selection's lines, or the whole script, as requests.
  void run();
  /// True when the script may close: no unsaved changes, or the person lets them go.
  [[nodiscard]] bool mayClose();

  /// The text.
  [[nodiscard]] ScriptEdit& editor() const { return *text; }
  /// The script's file; empty while it has none.
  [[nodiscard]] const QString& path() const { return file; }
  /// The Canvas menu's "Recent scripts".
  [[nodiscard]] QMenu& recentMenu() const { return *recent; }
  /// Where the recent scripts are kept: the per-user state folder's "recent-scripts".
  [[nodiscard]] static std::string recentFilesPath();

signals:
  /// A script is about to be opened, run or saved.
  void seen(const CanvasInput& input);

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void fileChangedOnDisk();
  void showTitle();
  void used(const QString& path);
  void fillRecentMenu();
  void tell(const Failure& failed);

  ConsoleDock& console;
  ScriptEdit* text;
  QLabel* fileLabel;
  QMenu* recent;
  QFileSystemWatcher watcher;
  QString file;
  std::string onDisk; ///< the file's bytes as last read or written
  RecentFiles recentFiles;
};

} // namespace kanvo
