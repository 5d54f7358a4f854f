#pragma once

#include "client/KVIfc.h"

#include <QMainWindow>

#include <functional>
#include <string>
#include <vector>

class CanvasView;
class QAction;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// CanvasWindow is the engine's window: the drawing area, a row of buttons for the menus the
// picture defines, a status bar with the last log line, and the window menu ("Client
// Manager…", "Export picture…", "Close"). It shows the engine's state and forwards input to
// the engine; it decides nothing about requests, responses or hooks.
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
  /// The window menu's "Client Manager…" entry.
  QAction& managerAction() { return *manager; }
  /// The menu button with the text \p item, or null.
  [[nodiscard]] QPushButton* menuButton(const std::string& item) const;
  /// Writes the picture as PNG at the screen's device-pixel resolution; false on failure.
  [[nodiscard]] bool exportPicture(const QString& path) const;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void rebuildMenuRow();
  void askExport();

  KVIfc::Impl& engine;
  CanvasView* canvas;
  QWidget* menuRow;
  QHBoxLayout* menuLayout;
  QAction* manager;
  QLabel* status;
  std::vector<std::pair<std::string, std::vector<std::string>>> shownMenus;
  std::vector<QPushButton*> buttons;
  std::function<void()> closed;
};
