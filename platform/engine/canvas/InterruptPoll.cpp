#include "platform/engine/canvas/InterruptPoll.h"

#include "core/InterruptSeam.h"
#include "platform/engine/canvas/CanvasWindow.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <utility>

namespace kanvo {

namespace {

// The poll the seam reaches; one canvas window is open at a time.
InterruptPoll* answering = nullptr;

bool askTheCanvas() { return answering != nullptr && answering->askedToStop(); }

void codeIsDone() {
  if (answering != nullptr) answering->done();
}

// What a person does with a window, as against what the program does to show it.
bool isPersonsInput(QEvent::Type type) {
  switch (type) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::Wheel:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::ShortcutOverride:
  case QEvent::Shortcut:
  case QEvent::ContextMenu:
  case QEvent::InputMethod:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::TouchCancel:
  case QEvent::TabletPress:
  case QEvent::TabletMove:
  case QEvent::TabletRelease:
  case QEvent::NativeGesture:
  case QEvent::Gesture:
  case QEvent::DragEnter:
  case QEvent::DragMove:
  case QEvent::Drop:
  case QEvent::Close: return true;
  default: return false;
  }
}

QString localText(const char* text) { return QCoreApplication::translate("InterruptPoll", text); }

} // namespace

InterruptPoll::InterruptPoll(CanvasWindow& window, QAction& interrupt)
    : window(window), interrupt(interrupt) {
  connect(&interrupt, &QAction::triggered, this, [this] { stopAsked = true; });
  answering = this;
  interruptSeam.askedToStop = &askTheCanvas;
  interruptSeam.done = &codeIsDone;
}

InterruptPoll::~InterruptPoll() {
  done();
  if (answering != this) return;
  answering = nullptr;
  interruptSeam = InterruptSeam();
}

bool InterruptPoll::askedToStop() {
  if (!running) begin();
  QCoreApplication::processEvents();
  return std::exchange(stopAsked, false) || window.wasClosed();
}

void InterruptPoll::begin() {
  running = true;
  std::vector<QMenu*> menus;
  for (QAction* title : window.menuBar()->actions())
    if (title->menu() != nullptr) menus.push_back(title->menu());
  // Submenus (the recent scripts) are walked as they are met.
  for (size_t next = 0; next < menus.size(); ++next) {
    for (QAction* entry : menus[next]->actions()) {
      if (entry->menu() != nullptr) menus.push_back(entry->menu());
      if (entry == &interrupt || entry->isSeparator() || !entry->isEnabled()) continue;
      entry->setEnabled(false);
      greyed.push_back(entry);
    }
  }
  interrupt.setEnabled(true);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  window.statusBar()->showMessage(
      localText("Python code is running. Press %1 to interrupt it.")
          .arg(interrupt.shortcut().toString(QKeySequence::NativeText)));
  qApp->installEventFilter(this);
  emit began();
}

void InterruptPoll::done() {
  if (!running) return;
  running = false;
  stopAsked = false;
  qApp->removeEventFilter(this);
  for (const QPointer<QAction>& entry : std::exchange(greyed, {}))
    if (entry != nullptr) entry->setEnabled(true);
  interrupt.setEnabled(false);
  QApplication::restoreOverrideCursor();
  window.statusBar()->clearMessage();
  emit ended();
}

bool InterruptPoll::eventFilter(QObject* watched, QEvent* event) {
  if (!isPersonsInput(event->type())) return false;
  // A message box the code opened (a script it could not read) is answered as ever: the
  // toolkit keeps the other windows from the person meanwhile.
  if (QApplication::activeModalWidget() != nullptr) return false;
  // A window hands what it gets on to its widgets, where it is decided.
  if (watched->isWindowType()) return false;
  // The menus open as ever; all their entries but the interrupt are greyed.
  if (qobject_cast<QMenu*>(watched) != nullptr || qobject_cast<QMenuBar*>(watched) != nullptr)
    return false;
  if (event->type() == QEvent::Shortcut) return watched != &interrupt;
  if (event->type() == QEvent::Close) {
    // The program's own closes (a signal that ends it) go on; the window manager's waits.
    if (!event->spontaneous()) return false;
    event->ignore();
  }
  return true;
}

} // namespace kanvo
