// The program's entry point: the framework starts the toolkit and hands over to the one
// application object. InitInstance returning FALSE ends the program at once (the program runs
// its own loop inside InitInstance); returning TRUE runs the toolkit's loop until it quits.

#include "platform/framework/CWinApp.h"
#include "platform/framework/QtModalPresenter.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // The toolkit takes the locale from the environment; the program's number texts are
  // written and read in the "C" form whatever it is.
  std::setlocale(LC_NUMERIC, "C");
  QtModalPresenter presenter;
  ModalPresenter::install(&presenter);

  int code = 0;
  if (CWinApp* app = AfxGetApp()) {
    if (app->InitInstance() != FALSE) QApplication::exec();
    code = app->ExitInstance();
  }
  ModalPresenter::install(nullptr);
  return code;
}
