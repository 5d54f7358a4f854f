#include "platform/engine/canvas/CanvasMenus.h"

#include "platform/engine/canvas/WindowOnlyKeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace kanvo {

namespace {

const QString ellipsis = QString::fromUtf8("\u2026");

QKeySequence ctrl(int key) { return QKeySequence(Qt::CTRL | key); }

// The keys that keep to the canvas window; the others work from every window of the program
// (the Client Manager has the focus at start). Ctrl+W closes the window it is pressed in, the
// pan keys move the cursor in a text box, and F1 is each window's own help.
QList<QKeySequence> canvasWindowKeys() {
  return {ctrl(Qt::Key_W),  ctrl(Qt::Key_0),    ctrl(Qt::Key_Left),      ctrl(Qt::Key_Right),
          ctrl(Qt::Key_Up), ctrl(Qt::Key_Down), QKeySequence(Qt::Key_F1)};
}

// The menu shows one shortcut of an entry by itself; an entry with more lists them all.
QString withKeys(const QString& text, const QList<QKeySequence>& keys) {
  // A single key needs no help, as Qt shows it by itself. With two, the text after the tab takes
  // that place, as in "Close", tab, "Ctrl+W, Ctrl+Q".
  if (keys.size() < 2) return text;
  QStringList names;
  for (const QKeySequence& key : keys) names << key.toString(QKeySequence::NativeText);
  return text + '\t' + names.join(", ");
}

QString localText(const char* text) { return QCoreApplication::translate("CanvasMenus", text); }

} // namespace

CanvasMenus::CanvasMenus(QMainWindow& window, QAction* logToggle, bool withReload) {
  QMenu& canvas = *window.menuBar()->addMenu(localText("&Canvas"));
  canvas.setObjectName("canvasMenu");
  canvasMenu = &canvas;
  add(canvas, "clientManager", localText("Client Manager") + ellipsis, {ctrl(Qt::Key_M)});
  add(canvas, "requestHistory", localText("Request history") + ellipsis, {ctrl(Qt::Key_H)});
  recordAction = add(canvas, "recordEvents", localText("Record events") + ellipsis, {});
  add(canvas, "exportPicture", localText("Export picture") + ellipsis, {ctrl(Qt::Key_E)});
  openScriptAction =
      add(canvas, "openScript", localText("Open script") + ellipsis, {ctrl(Qt::Key_O)});
  if (withReload) add(canvas, "reloadModules", localText("Reload modules"), {ctrl(Qt::Key_R)});
  // Only a method that runs long can be interrupted, and only while it runs (InterruptPoll).
  add(canvas, "interruptPython", localText("Interrupt Python code"), {QKeySequence(Qt::Key_Escape)})
      ->setEnabled(false);
  canvas.addSeparator();
  add(canvas, "help", localText("Help"), {QKeySequence(Qt::Key_F1)});
  add(canvas, "close", localText("Close"), {ctrl(Qt::Key_W), ctrl(Qt::Key_Q)});

  QMenu& view = *window.menuBar()->addMenu(localText("&View"));
  view.setObjectName("viewMenu");
  viewMenu = &view;
  // Ctrl+= is where Ctrl++ sits unshifted; both zoom in.
  add(view, "zoomIn", localText("Zoom in"), {ctrl(Qt::Key_Equal), ctrl(Qt::Key_Plus)});
  add(view, "zoomOut", localText("Zoom out"), {ctrl(Qt::Key_Minus)});
  add(view, "fitPicture", localText("Fit picture"), {});
  add(view, "resetView", localText("Reset view"), {ctrl(Qt::Key_0)});
  view.addSeparator();
  add(view, "panLeft", localText("Pan left"), {ctrl(Qt::Key_Left)});
  add(view, "panRight", localText("Pan right"), {ctrl(Qt::Key_Right)});
  add(view, "panUp", localText("Pan up"), {ctrl(Qt::Key_Up)});
  add(view, "panDown", localText("Pan down"), {ctrl(Qt::Key_Down)});
  if (logToggle != nullptr) {
    view.addSeparator();
    logToggle->setText(localText("Session log"));
    logToggle->setObjectName("sessionLog");
    view.addAction(logToggle);
    actions.push_back(logToggle);
  }
  new WindowOnlyKeys(window, canvasWindowKeys());
}

QAction* CanvasMenus::add(QMenu& menu, const char* name, const QString& text,
                          const QList<QKeySequence>& keys) {
  QAction* entry = menu.addAction(withKeys(text, keys));
  entry->setObjectName(name);
  entry->setShortcuts(keys);
  // The keys work wherever the focus is, unless the focused control uses the key itself (it
  // says so when the toolkit asks) or the key keeps to the canvas window (canvasWindowKeys).
  entry->setShortcutContext(Qt::ApplicationShortcut);
  actions.push_back(entry);
  return entry;
}

QAction* CanvasMenus::action(const QString& name) const {
  for (QAction* entry : actions)
    if (entry->objectName() == name) return entry;
  return nullptr;
}

void CanvasMenus::addPaneToggle(QAction* toggle, const char* name, const QString& text,
                                const QKeySequence& key) {
  toggle->setObjectName(name);
  toggle->setText(text);
  toggle->setShortcut(key);
  toggle->setShortcutContext(Qt::WindowShortcut);
  viewMenu->addAction(toggle);
  actions.push_back(toggle);
}

void CanvasMenus::addToCanvasMenu(QMenu* submenu) {
  const int after = canvasMenu->actions().indexOf(openScriptAction);
  QAction* before = after >= 0 && after + 1 < canvasMenu->actions().size()
                        ? canvasMenu->actions().at(after + 1)
                        : nullptr;
  canvasMenu->insertMenu(before, submenu);
}

void CanvasMenus::showRecording(bool on) {
  if (recordAction != nullptr)
    recordAction->setText(on ? localText("Stop recording") : localText("Record events") + ellipsis);
}

} // namespace kanvo
