#pragma once

#include "client/KVIfc.h"
#include "platform/engine/model/Failure.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CanvasMenus;
class CanvasView;
class MenuButtonRow;
class QAction;
class QLabel;
class QPushButton;
class QWidget;
class RequestBoxKeys;
class RequestHistoryWindow;
class SessionLogDock;
class SessionRecorder;

// CanvasWindow is the engine's window: the drawing area, a row of buttons for the menus the
// picture defines, the session log's pane under it, a status bar with the last log line, and
// the Canvas and View menus with their keys (CanvasMenus). It shows the engine's state and
// forwards input to the engine, the recorder and the tools; it decides nothing about
// requests, responses or hooks.
class CanvasWindow : public QMainWindow {
public:
  explicit CanvasWindow(KVIfc::Impl& engine);
  ~CanvasWindow() override;

  /// Repaints and brings title, menu buttons and status bar up to date.
  void refresh();
  /// Called once the window has been closed.
  void onClosed(std::function<void()> callback) { closed = std::move(callback); }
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
  /// Writes the picture as the view shows it: SVG for a ".svg" file, else PNG at device-pixel
  /// resolution. Fails when the file cannot be written.
  [[nodiscard]] Failure exportPicture(const QString& path) const;
  /// The session log's pane.
  SessionLogDock& sessionLog() { return *logDock; }
  /// The request history window (made when first asked for).
  RequestHistoryWindow& historyWindow();
  /// The Client Manager request box's history keys.
  RequestBoxKeys& historyKeys() { return *boxKeys; }
  /// The session recorder.
  SessionRecorder& recorder() { return *sessionRecorder; }
  /// Starts recording into \p path; fails when it cannot be written, and the session log
  /// says so too.
  Failure startRecording(const QString& path);
  /// Ends the recording; fails when the file could not be written, and the session log says
  /// so too.
  Failure stopRecording();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void rebuildMenuRow();
  void askExport();
  void askRecord();
  void openManager();
  int currentApplicationEntry();

  KVIfc::Impl& engine;
  CanvasView* canvas;
  MenuButtonRow* menuRow;
  QLabel* status;
  SessionLogDock* logDock;
  std::unique_ptr<CanvasMenus> menuBarEntries;
  std::unique_ptr<RequestBoxKeys> boxKeys;
  std::unique_ptr<SessionRecorder> sessionRecorder;
  RequestHistoryWindow* history = nullptr;
  std::function<void()> closed;
};
