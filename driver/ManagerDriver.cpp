#include "driver/ManagerDriver.h"

#include "driver/EventPlayer.h"
#include "driver/ManagerControls.h"
#include "driver/RequestBoxCompletion.h"
#include "driver/RequestBoxKeys.h"
#include "driver/RequestHistoryWindow.h"
#include "driver/SessionRecorder.h"
#include "platform/engine/canvas/CanvasMenus.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/framework/FailureNotice.h"
#include "platform/framework/SaveDialog.h"
#include "platform/services/ProgramSeam.h"
#include "platform/widgets/ToolkitText.h"

#include <QComboBox>
#include <QCoreApplication>

namespace kanvo {

std::unique_ptr<DriverSeam> ManagerDriver::attach(KVIfc::Impl& engine, CanvasWindow& canvas) {
  return std::make_unique<ManagerDriver>(engine, canvas);
}

ManagerDriver::ManagerDriver(KVIfc::Impl& engine, CanvasWindow& canvas)
    : engine(engine), canvas(canvas),
      boxKeys(std::make_unique<RequestBoxKeys>(engine.requestHistory())),
      boxCompletion(std::make_unique<RequestBoxCompletion>(engine)),
      sessionRecorder(std::make_unique<SessionRecorder>(engine.startFolder())) {
  QObject* const here = &connections;
  QObject::connect(boxCompletion.get(), &RequestBoxCompletion::firstTakenAtEnd, here,
                   [this] { sessionRecorder->completed(); });
  QObject::connect(&canvas, &CanvasWindow::inputSeen, here,
                   [this](const CanvasInput& input) { sessionRecorder->canvasInput(input); });
  QObject::connect(&canvas, &CanvasWindow::managerAsked, here, [this] { openManager(); });
  QObject::connect(&canvas, &CanvasWindow::historyAsked, here, [this] {
    historyWindow().show();
    historyWindow().raise();
  });
  QObject::connect(&canvas, &CanvasWindow::recordAsked, here, [this] { askRecord(); });
  QObject::connect(&canvas, &CanvasWindow::reloadAsked, here, [this] {
    sessionRecorder->modulesReloaded();
    if (programSeam().reloadModules) programSeam().reloadModules();
  });
  QObject::connect(&canvas, &CanvasWindow::aboutToClose, here, [this] { finishRecording(); });
  // The request box, which keeps the applied text, selects the token that is wrong. When the
  // box shows something else by now (a later pass rewrote it), there is nothing to point at.
  QObject::connect(&engine.events(), &EngineEvents::appliedRequestErred, here,
                   [](const std::string& sent, Failure::Place place) {
                     (void)ManagerControls::selectInRequest(sent, place);
                   });
}

ManagerDriver::~ManagerDriver() {
  // The window and the engine are left alone before the recording ends.
  QObject::disconnect(&canvas, nullptr, &connections, nullptr);
  QObject::disconnect(&engine.events(), nullptr, &connections, nullptr);
  // A canvas that goes without being closed (the end of an events file) ends its recording
  // too, while the controls it watches still stand.
  finishRecording();
}

void ManagerDriver::finishRecording() {
  if (!sessionRecorder->recording()) return;
  if (const Failure failed = stopRecording()) FailureNotice::tell(failed.what());
}

Failure ManagerDriver::play(const std::string& path) {
  EventPlayer player(engine, canvas, *this);
  return player.play(path);
}

RequestHistoryWindow& ManagerDriver::historyWindow() {
  if (history == nullptr) history = new RequestHistoryWindow(engine, &canvas);
  return *history;
}

Failure ManagerDriver::startRecording(const QString& path) {
  const int entry = currentApplicationEntry();
  Failure failed = sessionRecorder->start(path.toStdString(), entry);
  canvas.menus().showRecording(!failed);
  // Said in the log either way: the console shows it, the person sees the recording begin.
  engine.log(failed ? failed.what() : "Recording events to '" + sessionRecorder->file() + "'");
  return failed;
}

Failure ManagerDriver::stopRecording() {
  const bool wasRecording = sessionRecorder->recording();
  Failure failed = sessionRecorder->stop();
  canvas.menus().showRecording(false);
  if (failed)
    engine.log(failed.what());
  else if (wasRecording)
    engine.log("Recording stopped, written to '" + sessionRecorder->file() + "'");
  return failed;
}

void ManagerDriver::openManager() {
  sessionRecorder->managerOpened();
  engine.openManager();
}

int ManagerDriver::currentApplicationEntry() {
  // The program knows the current application's place; its title may be shared by several
  // entries, and an application may even be called "untitled".
  if (programSeam().currentApplicationEntry) return programSeam().currentApplicationEntry();
  const std::string title = engine.applicationTitle();
  if (title == "untitled") return 0;
  // The application box lists "none" and then the applications: the entry is found by name,
  // with the Client Manager opened if it is not.
  if (ManagerControls::dialog() == nullptr) engine.openManager();
  auto* box = ManagerControls::control<QComboBox>(IDC_APPLICATION);
  if (box == nullptr) return 0;
  const int found = box->findText(ToolkitText::shown(title), Qt::MatchExactly);
  return found < 0 ? 0 : found;
}

void ManagerDriver::askRecord() {
  if (sessionRecorder->recording()) {
    if (const Failure failed = stopRecording()) FailureNotice::tell(failed.what());
    return;
  }
  const QString path = SaveDialog::ask(
      &canvas, QCoreApplication::translate("ManagerDriver", "Record events"), "session.events",
      QCoreApplication::translate("ManagerDriver", "Event scripts (*.events)"));
  if (path.isEmpty()) return;
  if (const Failure failed = startRecording(path)) FailureNotice::tell(failed.what());
}

} // namespace kanvo
