#pragma once

#include "client/KVIfc.h"
#include "core/Failure.h"
#include "platform/engine/canvas/CanvasInput.h"
#include "platform/engine/canvas/CanvasMenus.h"

#include <QMainWindow>

#include <functional>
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
class DialogFolders;
class MenuButtonRow;
class ScriptEditorDock;
class SessionLogDock;

// CanvasWindow is the engine's window: the drawing area, a row of buttons for the menus the
// picture defines, the session log's pane under it, the console beside the log and the script
// editor to the right (both hidden until asked for), a status bar with the last log line, and
// the Canvas and View menus with their keys (CanvasMenus). It opens at the screen's top left,
// 600 x 820 or as much of that as the screen's work area holds. It shows the engine's state and
// forwards input to the engine and to whoever drives it from outside (drive); it decides
// nothing about requests, responses or hooks, and the tools' entries of its menus do what the
// tools give them to do. A signal that ends the program (EndingSignals) closes it as its close
// box would, a modal dialog open over it first.
class CanvasWindow : public QMainWindow {
public:
  explicit CanvasWindow(KVIfc::Impl& engine);
  ~CanvasWindow() override;

  /// Repaints and brings title, menu buttons and status bar up to date.
  void refresh();
  /// Shows the engine log's last line in the status bar; nothing else changes.
  void showStatus();
  /// Called once the window has been closed.
  void onClosed(std::function<void()> callback) { closed = std::move(callback); }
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
  [[nodiscard]] Failure exportPicture(const QString& path) const;
  /// The session log's pane.
  SessionLogDock& sessionLog() { return *logDock; }
  /// The console's pane (hidden until View ▸ Console shows it).
  ConsoleDock& console() { return *consoleDock; }
  /// The script editor's pane (hidden until a script is opened).
  ScriptEditorDock& scriptEditor() { return *editorDock; }
  /// Hands the window's seams to the tools that drive it from outside: \p input sees every
  /// click, drag, key, menu button and export before the engine gets it, and \p tools gives the
  /// Canvas menu's "Client Manager", "Request history" and "Record events" entries what they do
  /// (without a tool of its own, "Client Manager" just opens it); \p closing is called when
  /// the window is about to close. Empty ones stop.
  void drive(std::function<void(const CanvasInput&)> input, CanvasCommands tools,
             std::function<void()> closing = {});

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void rebuildMenuRow();
  void placeOnScreen();
  void askExport();
  void seen(const CanvasInput& input) const;
  void watchEndingSignals();
  void endForSignal();

  KVIfc::Impl& engine;
  CanvasView* canvas;
  MenuButtonRow* menuRow;
  QLabel* status;
  SessionLogDock* logDock;
  std::unique_ptr<DialogFolders> folders;
  ConsoleDock* consoleDock;
  ScriptEditorDock* editorDock;
  std::unique_ptr<CanvasMenus> menuBarEntries;
  std::function<void(const CanvasInput&)> inputSeen;
  CanvasCommands driven;
  std::function<void()> closingSeen;
  std::function<void()> closed;
  bool closedOnce = false;
};

} // namespace kanvo
