#include "platform/engine/canvas/CanvasWindow.h"

#include "core/EndingSignals.h"

#include "platform/engine/canvas/CanvasMenus.h"
#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/ConsoleDock.h"
#include "platform/engine/canvas/InterruptPoll.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/MenuButtonRow.h"
#include "platform/engine/canvas/PictureExport.h"
#include "platform/engine/canvas/ScriptEditorDock.h"
#include "platform/engine/canvas/SessionLogDock.h"
#include "platform/engine/model/PictureHints.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/FailureNotice.h"
#include "platform/framework/FramedFit.h"
#include "platform/framework/SaveDialog.h"
#include "platform/services/ProgramSeam.h"
#include "platform/widgets/ToolkitText.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kanvo {

CanvasWindow::CanvasWindow(KVIfc::Impl& engine) : engine(engine) {
  setObjectName("kanvoCanvas");
  auto* centre = new QWidget(this);
  auto* layout = new QVBoxLayout(centre);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuRow = new MenuButtonRow(centre);
  // A menu button responds with its item text alone.
  connect(menuRow, &MenuButtonRow::pressed, this, [this](const std::string& item) {
    seen({CanvasInput::Kind::Menu, item});
    this->engine.input({item});
  });
  canvas = new CanvasView(engine, centre);
  menuRow->setTabFollows(canvas);
  layout->addWidget(menuRow);
  layout->addWidget(canvas, 1);
  setCentralWidget(centre);

  logDock = new SessionLogDock(engine.sessionLog(), this);
  logDock->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
  addDockWidget(Qt::BottomDockWidgetArea, logDock);
  connect(logDock, &SessionLogDock::filterLeft, canvas, [this] { canvas->setFocus(); });

  consoleDock = new ConsoleDock(engine, this);
  consoleDock->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
  addDockWidget(Qt::BottomDockWidgetArea, consoleDock);
  tabifyDockWidget(logDock, consoleDock);
  consoleDock->hide();
  connect(consoleDock, &ConsoleDock::left, canvas, [this] { canvas->setFocus(); });
  connect(consoleDock, &ConsoleDock::seen, this, &CanvasWindow::inputSeen);
  // Shown, the console takes the keys: it is there to be typed in.
  connect(consoleDock, &QDockWidget::visibilityChanged, this, [this](bool on) {
    if (!on) return;
    consoleDock->raise();
    consoleDock->input().setFocus();
    // Tall enough for a few requests with what they gave, above the input.
    resizeDocks({consoleDock}, {300}, Qt::Vertical);
  });
  editorDock = new ScriptEditorDock(*consoleDock, this);
  addDockWidget(Qt::RightDockWidgetArea, editorDock);
  editorDock->hide();
  // The editor comes beside the picture: the window grows by its width, once and as far as the
  // screen lets it, instead of squeezing the picture.
  connect(editorDock, &QDockWidget::visibilityChanged, this, [this](bool on) {
    if (!on || screen() == nullptr || widenedForEditor) return;
    widenedForEditor = true;
    const int room = screen()->availableGeometry().right() - frameGeometry().right();
    const int wider = std::clamp(room, 0, 480);
    if (wider > 0) resize(width() + wider, height());
  });
  connect(editorDock, &ScriptEditorDock::seen, this, &CanvasWindow::inputSeen);

  connect(canvas, &CanvasView::inputSeen, this, &CanvasWindow::inputSeen);

  // Only a program with application modules has something to reload.
  menuBarEntries = std::make_unique<CanvasMenus>(*this, logDock->toggleViewAction(),
                                                 static_cast<bool>(programSeam().reloadModules));
  connectEntries();
  menuBarEntries->addToCanvasMenu(&editorDock->recentMenu());
  menuBarEntries->addPaneToggle(consoleDock->toggleViewAction(), "showConsole",
                                QCoreApplication::translate("CanvasWindow", "Console"),
                                QKeySequence(Qt::CTRL | Qt::Key_K));
  menuBarEntries->addPaneToggle(editorDock->toggleViewAction(), "showScriptEditor",
                                QCoreApplication::translate("CanvasWindow", "Script editor"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));

  interruptPoll =
      std::make_unique<InterruptPoll>(*this, *menuBarEntries->action("interruptPython"));
  connect(interruptPoll.get(), &InterruptPoll::began, this,
          [this] { this->engine.holdPostedCalls(true); });
  connect(interruptPoll.get(), &InterruptPoll::ended, this,
          [this] { this->engine.holdPostedCalls(false); });

  status = new QLabel(this);
  status->setObjectName("statusLine");
  // The engine's log line reads as it is written, left to right, in any language.
  status->setLayoutDirection(Qt::LeftToRight);
  status->setAccessibleName(QCoreApplication::translate("CanvasWindow", "Last log line"));
  statusBar()->addWidget(status, 1);
  // The status bar follows the engine log on its own, as the session log's pane does: a line
  // of the log repaints neither the picture nor anything else of the window.
  connect(&engine.sessionLog(), &QAbstractItemModel::rowsInserted, status,
          [this] { showStatus(); });
  placeOnScreen();
  resizeDocks({logDock}, {160}, Qt::Vertical);
  // Keys reach the picture's key bindings only while the drawing area has the focus.
  canvas->setFocus();
  refresh();
  watchEndingSignals();
}

CanvasWindow::~CanvasWindow() = default;

void CanvasWindow::connectEntries() {
  const CanvasMenus& entries = *menuBarEntries;
  const auto on = [&entries, this](const char* name, auto&& call) {
    if (QAction* entry = entries.action(name)) connect(entry, &QAction::triggered, this, call);
  };
  on("clientManager",
     [this] { ask(&CanvasWindow::managerAsked, [this] { engine.openManager(); }); });
  on("requestHistory", [this] { emit historyAsked(); });
  on("recordEvents", [this] { emit recordAsked(); });
  on("exportPicture", [this] { askExport(); });
  on("openScript", [this] { editorDock->askOpen(); });
  on("reloadModules", [this] {
    ask(&CanvasWindow::reloadAsked, [] {
      if (programSeam().reloadModules) programSeam().reloadModules();
    });
  });
  // The program's help, as F1 gives it in the program's dialogs: the application's help
  // command, so the engine needs to know nothing of which file that is.
  on("help", [] {
    if (CWinApp* app = AfxGetApp()) app->dispatch(AfxEvent::Command, ID_HELP);
  });
  on("close", [this] { close(); });
  on("zoomIn", [this] { canvas->zoomIn(); });
  on("zoomOut", [this] { canvas->zoomOut(); });
  on("fitPicture", [this] { canvas->fitPicture(); });
  on("resetView", [this] { canvas->resetView(); });
  constexpr int step = CanvasMenus::panStep;
  on("panLeft", [this] { canvas->panBy(-step, 0); });
  on("panRight", [this] { canvas->panBy(step, 0); });
  on("panUp", [this] { canvas->panBy(0, -step); });
  on("panDown", [this] { canvas->panBy(0, step); });
}

template <typename Otherwise>
void CanvasWindow::ask(void (CanvasWindow::*tool)(), const Otherwise& otherwise) {
  if (isSignalConnected(QMetaMethod::fromSignal(tool)))
    emit(this->*tool)();
  else
    otherwise();
}

QAction& CanvasWindow::managerAction() { return *menuBarEntries->action("clientManager"); }

void CanvasWindow::showStatus() { status->setText(ToolkitText::shown(engine.lastLogLine())); }

void CanvasWindow::refresh() {
  setWindowTitle(engine.windowTitle());
  showStatus();
  rebuildMenuRow();
  canvas->pictureChanged();
}

void CanvasWindow::rebuildMenuRow() {
  std::vector<std::string> items;
  for (const SubPicture* part : engine.picture().all()) {
    const std::vector<std::string>& menu = part->extras().menu;
    if (!menu.empty() && part->visible) items.insert(items.end(), menu.begin(), menu.end());
  }
  menuRow->setItems(items);
  menuRow->setHint(PictureHints::of(engine.picture()));
}

QPushButton* CanvasWindow::menuButton(const std::string& item) const {
  return menuRow->button(item);
}

Failure CanvasWindow::exportPicture(const QString& path) {
  seen({CanvasInput::Kind::Export, path.toStdString()});
  Failure failed = PictureExport::write(*canvas, path);
  // Said in the log, where the console shows it, whether it was written or not.
  engine.log(failed ? failed.what() : "Picture exported to '" + ToolkitText::utf8(path) + "'");
  return failed;
}

void CanvasWindow::askExport() {
  QString chosenType;
  const QString path = SaveDialog::ask(
      this, QCoreApplication::translate("CanvasWindow", "Export picture"), "picture.png",
      QCoreApplication::translate(
          "CanvasWindow", "PNG images (*.png);;SVG drawings (*.svg);;Kanvo scripts (*.kvs)"),
      &chosenType);
  if (path.isEmpty()) return;
  // A name without an extension takes the type chosen in the dialog.
  QString file = path;
  if (QFileInfo(file).suffix().isEmpty())
    file += chosenType.contains("svg") ? ".svg" : chosenType.contains("kvs") ? ".kvs" : ".png";
  if (const Failure failed = exportPicture(file)) {
    FailureNotice::tell(failed.what());
  }
}

void CanvasWindow::placeOnScreen() {
  // 600 x 820 at the top left of the screen, as far as the screen's work area (and the frame
  // a window manager puts around the window) leave room for it: the log and the status bar
  // stay on the screen. The frame comes later than the window; it is fitted again then.
  const QSize wanted(600, 820);
  move(0, 0);
  resize(wanted);
  FramedFit::fit(*this, wanted);
  FramedFit::watch(*this);
}

void CanvasWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  closedOnce = false; // shown again after a close
}

void CanvasWindow::closeEvent(QCloseEvent* event) {
  // A script with changes is asked about first; kept, the window stays open.
  if (!editorDock->mayClose()) {
    event->ignore();
    return;
  }
  // Before the window goes: what the tools still have to do (a recording to write) may need to
  // tell the user.
  emit aboutToClose();
  QMainWindow::closeEvent(event);
  closedOnce = true;
  emit closed();
}

void CanvasWindow::watchEndingSignals() {
  const int descriptor = EndingSignals::wakeDescriptor();
  if (descriptor < 0) return;
  auto* watch = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
  connect(watch, &QSocketNotifier::activated, this, [this] {
    EndingSignals::drain();
    endForSignal();
  });
  // One that came before the window was there ends the run as soon as the loop runs.
  if (EndingSignals::caught() != 0) QTimer::singleShot(0, this, [this] { endForSignal(); });
}

void CanvasWindow::endForSignal() {
  if (closedOnce) return;
  // A modal dialog would hold the close back until a person answers it: it goes first, as
  // its Cancel would take it.
  for (int open = 0; open < 8; ++open) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == this) break;
    modal->close();
  }
  close();
}

} // namespace kanvo
