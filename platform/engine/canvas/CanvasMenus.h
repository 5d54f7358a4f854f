#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <vector>

class QAction;
class QMainWindow;
class QMenu;

namespace kanvo {

// CanvasMenus builds the canvas window's menu bar and keys: the Canvas menu (Client Manager,
// request history, recording, export, scripts, module reload, the interrupt of a method that
// runs long, help, close) and the View menu
// (zoom, pan, fit, reset, and the panes: session log, console, script editor), each entry showing
// all of its shortcuts, its text in the user's language and its object name the same in all of
// them. Each entry is an action that does nothing by itself: the window connects what it does to
// its triggered signal.
class CanvasMenus {
public:
  /// Pixels one pan key moves the picture.
  static constexpr int panStep = 40;

  /// Fills \p window's menu bar; \p logToggle (the dock's own action) joins the View menu.
  /// "Reload modules" is there only \p withReload (a program with modules to reload).
  CanvasMenus(QMainWindow& window, QAction* logToggle, bool withReload);

  /// The entry named \p name (its object name, the same in every language: "clientManager",
  /// "requestHistory", "recordEvents", "exportPicture", "openScript", "reloadModules",
  /// "interruptPython", "help", "close",
  /// "zoomIn", "zoomOut", "fitPicture", "resetView", "panLeft", "panRight", "panUp",
  /// "panDown", "sessionLog"), or null.
  [[nodiscard]] QAction* action(const QString& name) const;
  /// Shows whether a recording runs: the entry reads "Record events…" or "Stop recording".
  void showRecording(bool on);
  /// Puts \p toggle (a pane's own action) into the View menu as \p text, named \p name,
  /// with \p key.
  void addPaneToggle(QAction* toggle, const char* name, const QString& text,
                     const QKeySequence& key);
  /// Puts \p submenu into the Canvas menu after "Open script…".
  void addToCanvasMenu(QMenu* submenu);

private:
  QAction* add(QMenu& menu, const char* name, const QString& text, const QList<QKeySequence>& keys);

  QMenu* canvasMenu = nullptr;
  QMenu* viewMenu = nullptr;
  QAction* openScriptAction = nullptr;
  std::vector<QAction*> actions;
  QAction* recordAction = nullptr;
};

} // namespace kanvo
