#pragma once

#include "client/KVIfc.h"
#include "core/Failure.h"
#include "platform/engine/canvas/CanvasInput.h"
#include "platform/engine/canvas/CanvasMenus.h"

#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QWidget;

namespace kanvo {

class CanvasView;
class ConsoleDock;
class InterruptPoll;
class MenuButtonRow;
class ScriptEditorDock;
class SessionLogDock;

// CanvasWindow is the engine's window: the drawing area, a row of buttons for the menus the
// picture defines, the session log's pane under it, the console beside the log and the script
// editor to the right (both hidden until asked for), a status bar with the last log line, and
// the Canvas and View menus with their keys (CanvasMenus). It opens at the screen's top left,
// 600 x 820 or as much of that as the screen's work area holds. It shows the engine's state and
// forwards input to the engine and signals it to whoever drives it from outside; it decides
// nothing about requests, responses or hooks, and the tools' entries of its menus do what the
// tools give them to do. While code that runs long asks whether to stop (InterruptPoll), the
// engine's posted work waits. A signal that ends the program (EndingSignals) closes it as its close
// box would, a modal dialog open over it first.
class CanvasWindow : public QMainWindow {
  Q_OBJECT

public:
  explicit CanvasWindow(KVIfc::Impl& engine);
  ~CanvasWindow() override;

  /// Repaints and brings title, menu buttons and status bar up to date.
  void refresh();
  /// Shows the engine log's last line in the status bar; nothing else changes.
  void showStatus();
  /// True from a close of the window (by a person, an event, a signal that ends the program)
  /// until it is shown again.
  [[nodiscard]] bool wasClosed() const { return closedOnce; }
  /// The drawing area.
  CanvasView& view() { return *canvas; }
  /// The row of menu buttons above it.
  MenuButtonRow& menuButtons() { return *menuRow; }
  /// The window menu's "Client Manager…" entry.
  QAction& managerAction();
  /// The menus and their entries.
  CanvasMenus& menus() { return *menuBarEntries; }
  /// The menu button with the text \p item, scrolled into view, or null.
  [[nodiscard]] QPushButton* menuButton(const std::string& item) const;
  /// Writes the picture as the view shows it, in the form its extension names (PictureExport):
  /// SVG, the picture's script for ".kvs", or a bitmap form. Fails when the form is unknown or
  /// the file cannot be written.
  [[nodiscard]] Failure exportPicture(const QString& path);
  /// The session log's pane.
  SessionLogDock& sessionLog() { return *logDock; }
  /// The console's pane (hidden until View ▸ Console shows it).
  ConsoleDock& console() { return *consoleDock; }
  /// The script editor's pane (hidden until a script is opened).
  ScriptEditorDock& scriptEditor() { return *editorDock; }
  /// What answers code that runs long and asks whether the person wants it stopped.
  InterruptPoll& interrupts() { return *interruptPoll; }

signals:
  // What the tools that drive the window from outside connect to.
  /// A click, drag, key, menu button, export or console line the engine is about to get.
  void inputSeen(const CanvasInput& input);
  /// The Canvas menu's tool entries were chosen: "Client Manager" (which, without a tool
  /// connected, just opens it), "Request history", "Record events" and "Reload modules"
  /// (which, without a tool connected, reloads them).
  void managerAsked();
  void historyAsked();
  void recordAsked();
  void reloadAsked();
  /// The window is about to close: what the tools still have to do may need to tell the user.
  void aboutToClose();
  /// The window has been closed.
  void closed();

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void rebuildMenuRow();
  void placeOnScreen();
  void askExport();
  void seen(const CanvasInput& input) { emit inputSeen(input); }
  void connectEntries();
  /// Emits \p tool when a tool is connected to it, else does \p otherwise.
  template <typename Otherwise> void ask(void (CanvasWindow::*tool)(), const Otherwise& otherwise);
  void watchEndingSignals();
  void endForSignal();

  KVIfc::Impl& engine;
  CanvasView* canvas;
  MenuButtonRow* menuRow;
  QLabel* status;
  SessionLogDock* logDock;
  ConsoleDock* consoleDock;
  ScriptEditorDock* editorDock;
  /// Goes before the window it changes: while code runs, it holds some of its entries greyed.
  std::unique_ptr<InterruptPoll> interruptPoll;
  std::unique_ptr<CanvasMenus> menuBarEntries;
  bool closedOnce = false;
  bool widenedForEditor = false; ///< the window grew once for the script editor
};

} // namespace kanvo
