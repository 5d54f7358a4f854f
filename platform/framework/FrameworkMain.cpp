// The program's entry point: the framework reads the command line, chooses where the windows
// appear, starts the toolkit and hands over to the one application object. InitInstance
// returning FALSE ends the program at once (the program runs its own loop inside InitInstance);
// returning TRUE runs the toolkit's loop until it quits.

#include "platform/framework/CWinApp.h"
#include "platform/framework/CommandLine.h"
#include "platform/framework/ExitStatus.h"
#include "platform/framework/QtModalPresenter.h"
#include "platform/framework/QtNoticeFilter.h"

#include <QApplication>

#include <clocale>
#include <cstdlib>
#include <iostream>

using namespace kanvo;

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The toolkit aborts when it has no display to open, so the choice is made before it starts:
// with no display and no platform named, an events file plays on the offscreen platform, and
// without one there is nothing the program could show. False when it cannot run.
bool choosePlatform() {
  if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM")) return true;
  if (!isSet("KANVO_CANVAS_EVENTS")) return false;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return true;
}

// What --help, --version and a faulty command line do; the exit status, or -1 to run on.
int answerWithoutRunning(const CommandLine& line) {
  switch (line.action()) {
  case CommandLine::Action::help: std::cout << CommandLine::usage(); return 0;
  case CommandLine::Action::version: std::cout << CommandLine::versionLine(); return 0;
  case CommandLine::Action::fail: std::cerr << "runkanvo: " << line.error() << '\n'; return 2;
  case CommandLine::Action::run: break;
  }
  return -1;
}

} // namespace

int main(int argc, char** argv) {
  const CommandLine line = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc),
                                              std::getenv("KANVO_APPS"));
  if (const int status = answerWithoutRunning(line); status >= 0) return status;
  // The engine reads the events file where a test or a script has always named it.
  if (line.eventsFile()) setenv("KANVO_CANVAS_EVENTS", line.eventsFile()->c_str(), 1);
  if (!choosePlatform()) {
    std::cerr << "runkanvo: no display to show the canvas on: set DISPLAY, or give an events "
                 "file to play offscreen (--events FILE or KANVO_CANVAS_EVENTS)\n";
    return 2;
  }
  CommandLine::setCurrent(line);

  QtNoticeFilter::install();
  // The command line is the program's own: the toolkit sees only the program's name.
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argv[0], nullptr};
  QApplication application(toolkitArgc, toolkitArgv);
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
  // A failure of a part that could not return it (the event player) ends the program too.
  return code != 0 ? code : ExitStatus::status();
}
