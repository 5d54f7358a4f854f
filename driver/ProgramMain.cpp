// The program's entry point, which composes the program: it reads the command line, chooses
// where the windows appear, starts the toolkit with the toolkit's own options, hands the engine
// its events file and the tools that drive the Client Manager (ManagerDriver), and hands over
// to the one application object with the rest. InitInstance returning FALSE ends the program at
// once (the program runs its own loop inside InitInstance); returning TRUE runs the toolkit's loop
// until it quits.

#include "core/EndingSignals.h"
#include "core/Warning.h"
#include "driver/ManagerDriver.h"
#include "platform/engine/canvas/EngineOptions.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/QtModalPresenter.h"
#include "platform/services/CommandLine.h"
#include "platform/services/ExitStatus.h"
#include "platform/services/ToolkitStart.h"
#include "platform/services/UserFolder.h"
#include "platform/widgets/QtNoticeFilter.h"

#include <QApplication>
#include <QClipboard>

#include <cstdlib>
#include <iostream>
#include <memory>

using namespace kanvo;

namespace {

// What --help, --version and a faulty command line do; the exit status, or -1 to run on.
int answerWithoutRunning(const CommandLine& line) {
  switch (line.action()) {
  case CommandLine::Action::help: std::cout << CommandLine::usage(); return 0;
  case CommandLine::Action::version: std::cout << CommandLine::versionLine(); return 0;
  case CommandLine::Action::fail: Warning() << line.error().what(); return 2;
  case CommandLine::Action::run: break;
  }
  return -1;
}

void warnAboutStrays(const CommandLine& line) {
  for (const std::string& stray : line.strayArguments())
    Warning() << "ignoring the argument '" << stray << "' (" << Warning::program
              << " --help lists the options)";
}

// On X the toolkit, going down, hands what the program holds on the clipboard (a copied text,
// a selection) to the desktop's clipboard manager and waits until the manager has read it, up
// to five seconds, with the windows already gone. The program lets go of it instead, so that
// it ends as soon as its windows close.
void releaseClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return;
  if (clipboard->ownsClipboard()) clipboard->clear(QClipboard::Clipboard);
  if (clipboard->supportsSelection() && clipboard->ownsSelection())
    clipboard->clear(QClipboard::Selection);
}

} // namespace

int main(int argc, char** argv) {
  const CommandLine line =
      CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), std::getenv("KANVO_APPS"),
                         std::getenv("KANVO_CANVAS_EVENTS"));
  if (const int status = answerWithoutRunning(line); status >= 0) return status;
  warnAboutStrays(line);
  std::vector<std::string> toolkitArguments = line.toolkitArguments();
  if (!ToolkitStart::choosePlatform(line.namesPlatform(), line.eventsFile().has_value(),
                                    toolkitArguments)) {
    Warning() << "no display to show the canvas on: set DISPLAY, or give an events file to play "
                 "offscreen (--events FILE or KANVO_CANVAS_EVENTS)";
    return 2;
  }
  // A platform the toolkit has no plugin for would end the program with an abort.
  if (line.platform() && !line.namesPluginFolder()) {
    if (const std::string why = ToolkitStart::whyNoPlatform(*line.platform()); !why.empty()) {
      Warning() << why;
      return 2;
    }
  }
  // From here on a hang-up, an interrupt or a terminate ends the run as a close of the canvas.
  EndingSignals::catchThem();
  // Once the program is sure to run, and before anything is written: the logs open in the
  // working folder with their first line.
  if (line.inUserFolder()) UserFolder::enter();

  // The engine reads no command line: what it plays and what drives it are handed in.
  engineOptions() =
      EngineOptions{.eventsFile = line.eventsFile(), .attachDriver = &ManagerDriver::attach};

  QtNoticeFilter::install();
  const std::unique_ptr<QApplication> application(ToolkitStart::start(argv[0], toolkitArguments));
  QtModalPresenter presenter;
  ModalPresenter::install(&presenter);

  int code = 0;
  if (CWinApp* app = AfxGetApp()) {
    app->setCommandLine(line);
    if (app->InitInstance() != FALSE) QApplication::exec();
    code = app->ExitInstance();
  }
  releaseClipboard();
  ModalPresenter::install(nullptr);
  // A failure of a part that could not return it (the event player) ends the program too.
  return EndingSignals::exitStatus(code != 0 ? code : ExitStatus::status());
}
