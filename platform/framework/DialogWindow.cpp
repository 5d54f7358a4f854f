#include "platform/framework/DialogWindow.h"

#include "platform/framework/CDialog.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/FramedFit.h"
#include "platform/framework/WindowLink.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>

namespace kanvo {

DialogWindow::DialogWindow(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
  // Where the dialog was put, it stays whole on the screen once a window manager has framed it.
  FramedFit::watch(*this);
}

void DialogWindow::command(UINT id) { WindowLink::dispatchTo(dialog, AfxEvent::Command, id); }

void DialogWindow::pressDefaultButton() {
  if (dialog == nullptr) return;
  CWnd* control = dialog->GetDlgItem(defaultButtonId);
  auto* button = qobject_cast<QAbstractButton*>(WindowLink::widgetOf(control));
  if (button == nullptr) {
    // Without a default button Enter still gives the OK command.
    if (control == nullptr && defaultButtonId == IDOK) command(IDOK);
    // An id that belongs to a control other than a button does nothing.
    return;
  }
  // A disabled or hidden default button swallows Enter, with no command given in its place.
  if (button->isEnabled() && button->isVisible()) button->click();
}

// QDialog's version would hide the window at once; here that is left to the command's handler.
void DialogWindow::reject() { command(IDCANCEL); }

void DialogWindow::accept() { command(IDOK); }

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  // Shift+Enter and the keypad's Enter count as plain Enter, while Ctrl+Enter goes on to QDialog.
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  switch (event->key()) {
  case Qt::Key_Escape:
    if (modifiers != Qt::NoModifier) break;
    command(IDCANCEL);
    return;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (modifiers != Qt::NoModifier) break;
    pressDefaultButton();
    return;
  case Qt::Key_F1:
    // The dialog's own help command, else the application's.
    if (!WindowLink::dispatchTo(dialog, AfxEvent::Command, ID_HELP))
      WindowLink::dispatchTo(AfxGetApp(), AfxEvent::Command, ID_HELP);
    return;
  default: break;
  }
  QDialog::keyPressEvent(event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The close box is the cancel command; the dialog decides whether the window goes.
  event->ignore();
  command(IDCANCEL);
}

void DialogWindow::paintEvent(QPaintEvent* event) {
  WindowLink* link = WindowLink::of(this);
  if (dialog == nullptr || link == nullptr || dialog->findHandler(AfxEvent::Paint, 0) == nullptr) {
    QDialog::paintEvent(event);
    return;
  }
  link->paintStarts();
  WindowLink::dispatchTo(dialog, AfxEvent::Paint, 0);
  // The link is looked up again because the handler may have ended it.
  if ((link = WindowLink::of(this)) != nullptr) link->paintEnds();
}

} // namespace kanvo
