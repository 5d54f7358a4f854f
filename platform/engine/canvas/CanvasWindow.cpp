#include "platform/engine/canvas/CanvasWindow.h"

#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/framework/ToolkitText.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

CanvasWindow::CanvasWindow(KVIfc::Impl& engine) : engine(engine) {
  setObjectName("kanvoCanvas");
  auto* centre = new QWidget(this);
  auto* layout = new QVBoxLayout(centre);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuRow = new QWidget(centre);
  menuLayout = new QHBoxLayout(menuRow);
  menuLayout->setContentsMargins(4, 4, 4, 4);
  menuLayout->addStretch();
  menuRow->hide();
  canvas = new CanvasView(engine, centre);
  layout->addWidget(menuRow);
  layout->addWidget(canvas, 1);
  setCentralWidget(centre);

  QMenu* menu = menuBar()->addMenu("&Canvas");
  manager = menu->addAction("Client Manager\u2026");
  manager->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  connect(manager, &QAction::triggered, this, [this] { this->engine.openManager(); });
  QAction* exporting = menu->addAction("Export picture\u2026");
  connect(exporting, &QAction::triggered, this, [this] { askExport(); });
  menu->addSeparator();
  QAction* closing = menu->addAction("Close");
  connect(closing, &QAction::triggered, this, [this] { close(); });

  status = new QLabel(this);
  statusBar()->addWidget(status, 1);
  move(0, 0);
  resize(600, 660);
  // Keys reach the picture's key bindings only while the drawing area has the focus.
  canvas->setFocus();
  refresh();
}

CanvasWindow::~CanvasWindow() = default;

void CanvasWindow::refresh() {
  setWindowTitle(engine.windowTitle());
  status->setText(ToolkitText::shown(engine.lastLogLine()));
  rebuildMenuRow();
  canvas->update();
}

void CanvasWindow::rebuildMenuRow() {
  std::vector<std::pair<std::string, std::vector<std::string>>> menus;
  for (const SubPicture* part : engine.picture().all())
    if (!part->menu.empty() && part->visible) menus.emplace_back(part->name, part->menu);
  if (menus == shownMenus) return;
  shownMenus = menus;
  // A button may be the one whose press led here: it goes once its signal has returned.
  for (QPushButton* button : buttons) {
    button->hide();
    button->deleteLater();
  }
  buttons.clear();
  int at = 0;
  for (const auto& [name, items] : menus) {
    for (const std::string& item : items) {
      auto* button = new QPushButton(ToolkitText::shown(item), menuRow);
      button->setFocusPolicy(Qt::NoFocus);
      // A menu button responds with its item text alone.
      connect(button, &QPushButton::clicked, this, [this, item] { engine.input({item}); });
      menuLayout->insertWidget(at++, button);
      buttons.push_back(button);
    }
  }
  menuRow->setVisible(!buttons.empty());
}

QPushButton* CanvasWindow::menuButton(const std::string& item) const {
  const QString shown = ToolkitText::shown(item);
  for (QPushButton* button : buttons)
    if (button->text() == shown) return button;
  return nullptr;
}

bool CanvasWindow::exportPicture(const QString& path) const {
  return canvas->render(canvas->devicePixelRatioF()).save(path, "PNG");
}

void CanvasWindow::askExport() {
  const QString path =
      QFileDialog::getSaveFileName(this, "Export picture", "picture.png", "PNG images (*.png)");
  if (path.isEmpty()) return;
  if (!exportPicture(path)) engine.log("Export failed: " + path.toStdString());
}

void CanvasWindow::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  if (closed) closed();
}
