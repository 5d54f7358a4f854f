#include "platform/engine/canvas/CanvasMenus.h"

#include "platform/engine/canvas/WindowOnlyKeys.h"

#include <QAction>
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
  if (keys.size() < 2) return text;
  QStringList names;
  for (const QKeySequence& key : keys) names << key.toString(QKeySequence::NativeText);
  return text + '\t' + names.join(", ");
}

QString plain(QString text) {
  const qsizetype tab = text.indexOf('\t');
  if (tab >= 0) text.truncate(tab);
  text.remove('&');
  if (text.endsWith(ellipsis)) text.chop(ellipsis.size());
  return text;
}

} // namespace

CanvasMenus::CanvasMenus(QMainWindow& window, const CanvasCommands& c, QAction* logToggle)
    : window(window) {
  QMenu& canvas = *window.menuBar()->addMenu("&Canvas");
  add(canvas, "Client Manager" + ellipsis, {ctrl(Qt::Key_M)}, c.manager);
  add(canvas, "Request history" + ellipsis, {ctrl(Qt::Key_H)}, c.history);
  recordAction = add(canvas, "Record events" + ellipsis, {}, c.record);
  add(canvas, "Export picture" + ellipsis, {ctrl(Qt::Key_E)}, c.exportPicture);
  add(canvas, "Reload modules", {ctrl(Qt::Key_R)}, c.reload);
  canvas.addSeparator();
  add(canvas, "Help", {QKeySequence(Qt::Key_F1)}, c.help);
  add(canvas, "Close", {ctrl(Qt::Key_W), ctrl(Qt::Key_Q)}, c.close);

  QMenu& view = *window.menuBar()->addMenu("&View");
  // Ctrl+= is where Ctrl++ sits unshifted; both zoom in.
  add(view, "Zoom in", {ctrl(Qt::Key_Equal), ctrl(Qt::Key_Plus)}, c.zoomIn);
  add(view, "Zoom out", {ctrl(Qt::Key_Minus)}, c.zoomOut);
  add(view, "Fit picture", {}, c.fit);
  add(view, "Reset view", {ctrl(Qt::Key_0)}, c.reset);
  view.addSeparator();
  if (c.pan) {
    const auto pan = c.pan;
    add(view, "Pan left", {ctrl(Qt::Key_Left)}, [pan] { pan(-panStep, 0); });
    add(view, "Pan right", {ctrl(Qt::Key_Right)}, [pan] { pan(panStep, 0); });
    add(view, "Pan up", {ctrl(Qt::Key_Up)}, [pan] { pan(0, -panStep); });
    add(view, "Pan down", {ctrl(Qt::Key_Down)}, [pan] { pan(0, panStep); });
  }
  if (logToggle != nullptr) {
    view.addSeparator();
    logToggle->setText("Session log");
    view.addAction(logToggle);
    actions.push_back(logToggle);
  }
  new WindowOnlyKeys(window, canvasWindowKeys());
}

QAction* CanvasMenus::add(QMenu& menu, const QString& text, const QList<QKeySequence>& keys,
                          const std::function<void()>& command) {
  if (!command) return nullptr;
  QAction* entry = menu.addAction(withKeys(text, keys));
  entry->setShortcuts(keys);
  // The keys work wherever the focus is, unless the focused control uses the key itself (it
  // says so when the toolkit asks) or the key keeps to the canvas window (canvasWindowKeys).
  entry->setShortcutContext(Qt::ApplicationShortcut);
  QObject::connect(entry, &QAction::triggered, &window, [command] { command(); });
  actions.push_back(entry);
  return entry;
}

QAction* CanvasMenus::action(const QString& text) const {
  for (QAction* entry : actions)
    if (plain(entry->text()) == text) return entry;
  return nullptr;
}

void CanvasMenus::showRecording(bool on) {
  if (recordAction != nullptr)
    recordAction->setText(on ? QString("Stop recording") : "Record events" + ellipsis);
}

} // namespace kanvo
