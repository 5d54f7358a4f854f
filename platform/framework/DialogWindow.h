#pragma once

#include "platform/framework/WinTypes.h"

#include <QDialog>

namespace kanvo {

class CDialog;

// DialogWindow is the toolkit window of a CDialog. It turns the window's own input into the
// dialog's commands: Enter presses the default button (or gives IDOK when there is none),
// Escape and the close box give the cancel command, F1 the help command, and a paint event
// runs the message map's paint handler when there is one. It owns the control widgets as its
// children but knows nothing of the template; CDialog builds it.
class DialogWindow : public QDialog {
public:
  DialogWindow(QWidget* parent, Qt::WindowFlags flags);

  /// The dialog that receives the commands; null once it is gone.
  CDialog* dialog = nullptr;
  /// The id of the default push button (IDOK when the template names none).
  int defaultButtonId = IDOK;

  /// Gives the command \p id to the dialog, as its button or key would.
  void command(UINT id);
  /// Presses the default button as Enter does.
  void pressDefaultButton();

  void reject() override;
  void accept() override;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

} // namespace kanvo
