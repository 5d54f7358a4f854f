#include "platform/engine/canvas/KVIfcImpl.h"

#include "core/Warning.h"
#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/DriverSeam.h"
#include "platform/engine/canvas/EngineOptions.h"
#include "platform/engine/canvas/RequestHistoryFile.h"
#include "platform/engine/model/LinkHint.h"
#include "platform/engine/model/PointReader.h"
#include "platform/services/ExitStatus.h"
#include "platform/services/ToolkitStart.h"
#include "platform/widgets/ToolkitText.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTime>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <utility>

using namespace kanvo;

namespace {

// How long the Client Manager waits for a canvas that is not painted.
constexpr std::chrono::milliseconds unpaintedCanvasWait{2000};

// The program's entry point normally makes the application object; when it has not, the
// engine makes one for the rest of the process (widgets of the client may outlive the canvas).
void ensureApplication(bool playing) {
  if (QCoreApplication::instance() != nullptr) return;
  std::vector<std::string> toolkitArguments;
  (void)ToolkitStart::choosePlatform(false, playing, toolkitArguments);
  (void)ToolkitStart::start(std::string(Warning::program), toolkitArguments);
}

// The tools that drive the Client Manager on \p canvas, when the program attaches any.
std::unique_ptr<DriverSeam> attachDriver(KVIfc::Impl& engine, CanvasWindow& canvas) {
  const DriverSeam::Attach attach = engineOptions().attachDriver;
  return attach != nullptr ? attach(engine, canvas) : nullptr;
}

// Plays \p events with \p driver; without one nothing can play them.
Failure play(DriverSeam* driver, const std::string& events) {
  if (driver == nullptr) return Failure("nothing attached to play " + events);
  return driver->play(events);
}

} // namespace

KVIfc::Impl::Impl(KVIfc& owner) : owner(owner) {
  QObject::connect(&animation, &AnimationSteps::moved, &signalled, [this] { refreshCanvas(); });
  std::error_code failed;
  firstFolder = std::filesystem::current_path(failed).string();
}

KVIfc::Impl::~Impl() = default;

void KVIfc::Impl::log(const std::string& text) {
  trace.logged(engineLog.write(text));
  // The canvas's status bar follows the announcement; the picture is not painted again for a
  // line of the log.
  sessionLines.announce();
}

void KVIfc::Impl::doCanvas() {
  const std::optional<std::string> events = engineOptions().eventsFile;
  const bool playing = events.has_value();
  ensureApplication(playing);
  // The requests of the runs before this one come back with Ctrl+Up.
  historyStore.open(RequestHistoryFile::location());
  canvas = std::make_unique<CanvasWindow>(*this);
  std::unique_ptr<DriverSeam> driver = attachDriver(*this, *canvas);
  canvas->show();
  queues.started();
  animation.start(playing);
  openManagerAfterFirstPaint();
  if (playing) {
    if (Failure stopped = play(driver.get(), *events)) {
      std::cerr << "canvas events: " << stopped.what() << std::endl;
      // The run ends as if the canvas were closed, but it did not do what it was asked.
      ExitStatus::fail(1);
    }
  } else if (canvas->isVisible()) {
    QEventLoop loop;
    QObject::connect(canvas.get(), &CanvasWindow::closed, &loop, &QEventLoop::quit);
    loop.exec();
  }
  animation.stop();
  canvas->hide();
  managerAwaitsPaint = false;
  queues.stopped();
  driver.reset();
  canvas.reset();
}

void KVIfc::Impl::clear() {
  model.clear();
  animation.clear();
  pictureChanged();
}

void KVIfc::Impl::setTitle(const std::string& text) {
  title = text;
  if (title != "untitled")
    queues.input({"init"});
  else
    queues.callWhenLines();
  refreshCanvas();
}

String KVIfc::Impl::takeResponse() {
  String line = queues.takeResponse();
  trace.responseTaken(line.text());
  return line;
}

String KVIfc::Impl::takeResult() {
  EngineQueues::Result result = queues.takeResult();
  trace.resultTaken(result.line.text(), result.answer);
  return std::move(result.line);
}

void KVIfc::Impl::queueRequest(const String& request) {
  trace.requestQueued();
  queues.queue(request.text());
}

void KVIfc::Impl::query(const std::string& request) {
  std::vector<std::string> lines;
  interpreter.run(request, lines);
  queues.answer(lines);
  pictureChanged();
}

void KVIfc::Impl::respond() {
  // Respond follows the request the Client Manager applies: that request enters the history,
  // and its first error is shown in the request box once its pass is over.
  const std::optional<uint64_t> applied = queues.takeLastQueued();
  if (historyStore.applied(applied ? queues.keptText(*applied) : std::nullopt))
    emit signalled.historyAdded();
  errors.applying(applied);
  queues.respond();
}

void KVIfc::Impl::listSubpictures() { queues.listNames(model.names()); }

void KVIfc::Impl::listImages() { queues.listNames(imageStore.names()); }

void KVIfc::Impl::loadImage(const std::string& path) {
  // A result is one line, whatever the path holds. A load that worked is told where the
  // canvas shows what happened (the session log and the status bar), outside any pass.
  if (const Failure failed = imageStore.load(path))
    queues.addResult("Error: " + EngineLog::oneLine(failed.what()));
  else
    log(EngineLog::oneLine("Image '" + ImageStore::nameOf(path) + "' loaded from '" + path + "'"));
  queues.callWhenLines();
  pictureChanged();
}

void KVIfc::Impl::post(int x, int y, float seconds) { animation.post(x, y, seconds); }

void KVIfc::Impl::save(std::ostream& stream) const {
  for (const std::string& statement : model.record) stream << statement << ";\n";
}

void KVIfc::Impl::resetViewOffset() {
  animation.resetOffset();
  refreshCanvas();
}

QString KVIfc::Impl::windowTitle() const {
  return QStringLiteral("Kanvo \u2014 ") + ToolkitText::shown(title);
}

void KVIfc::Impl::input(const std::vector<std::string>& lines) { queues.input(lines); }

void KVIfc::Impl::keyTyped(const QString& character) {
  if (character.isEmpty()) return;
  std::vector<std::string> lines;
  for (const SubPicture* part : model.all()) {
    // Compared as shown, so a key bound in a script that is not UTF-8 is found too; the
    // response gives the key in the bytes of its binding.
    if (!ToolkitText::shown(part->extras().keys).contains(character)) continue;
    lines.push_back(part->name);
    lines.push_back(ToolkitText::inEncodingOf(character, part->extras().keys));
  }
  input(lines);
}

bool KVIfc::Impl::dragged(const std::string& name, double x, double y, bool done) {
  const std::string point = PointReader::text(x, y);
  std::vector<std::string> failed;
  const bool wasCurrent = sceneCache.isCurrent();
  // Only the final position enters the record, so a saved picture keeps where it was dropped.
  interpreter.run(name + " pos " + point, failed, done);
  const SubPicture* part = model.find(name);
  // The position alone changed: the scene moves what is drawn of it and the canvas repaints
  // only there, which is the caller's to ask for; the rest of the canvas window stays as it is.
  const bool inPlace = wasCurrent && part != nullptr && failed.empty();
  if (inPlace)
    sceneCache.placeAgain(*part);
  else
    pictureChanged();
  if (done) input({name, point});
  return inPlace;
}

const Scene& KVIfc::Impl::scene() {
  const ImageStore& images = imageStore;
  const Scene& built =
      sceneCache.scene(model, [&images](const std::string& name) { return images.size(name); });
  // A picture too large to draw whole says so once in the log, not at every paint; the log
  // line is written after the paint that asked for the scene.
  if (std::string notice = sceneCache.takeNotice(); !notice.empty())
    QMetaObject::invokeMethod(
        &signalled, [this, notice = std::move(notice)] { log(notice); }, Qt::QueuedConnection);
  return built;
}

void KVIfc::Impl::pictureChanged() {
  sceneCache.stale();
  refreshCanvas();
}

const SubPicture* KVIfc::Impl::locator() const {
  const SubPicture* found = nullptr;
  for (const SubPicture* part : model.all())
    if (part->extras().locate && part->visible) found = part;
  return found;
}

void KVIfc::Impl::openManager() { queues.manager(true); }

void KVIfc::Impl::openManagerAfterFirstPaint() {
  managerAwaitsPaint = true;
  // Posted, so the canvas's first frame reaches the screen before the dialog is built.
  QObject::connect(
      &canvas->view(), &CanvasView::firstPainted, canvas.get(), [this] { openAwaitedManager(); },
      Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
  // A canvas the platform never shows (never exposed) still gets its Client Manager.
  QTimer::singleShot(unpaintedCanvasWait, canvas.get(), [this] { openAwaitedManager(); });
}

void KVIfc::Impl::openAwaitedManager() {
  if (!managerAwaitsPaint) return;
  managerAwaitsPaint = false;
  queues.manager(true);
}

void KVIfc::Impl::applyStepsAtOnce(bool atOnce) { animation.applyAtOnce(atOnce); }

void KVIfc::Impl::holdPostedCalls(bool hold) {
  if (hold)
    queues.holdPosted();
  else
    queues.releasePosted();
}

void KVIfc::Impl::post(HookGate::Posted call) {
  QMetaObject::invokeMethod(
      &signalled, [this, call] { queues.due(call); }, Qt::QueuedConnection);
}

bool KVIfc::Impl::loopRuns() const { return QCoreApplication::instance() != nullptr; }

void KVIfc::Impl::callResponseHook() {
  trace.hookStarted();
  owner.responseHook();
  trace.hookEnded();
}

void KVIfc::Impl::appliedRan() {
  // Respond follows what a person applied: what they made but cannot see is said in the log
  // (status bar and session log), not in the results, which applications read.
  if (const std::string hint = LinkHint::of(model); !hint.empty()) log(hint);
}

void KVIfc::Impl::appliedErred(const ErrorRecord::Applied& error) {
  emit signalled.appliedRequestErred(error.request, error.place);
}

std::string KVIfc::Impl::traceTime() {
  return QTime::currentTime().toString("HH:mm:ss.zzz").toStdString();
}

void KVIfc::Impl::passWritten() {
  // A pass's lines reach the log's views in one insertion, when the pass is written.
  sessionLines.announce();
  queues.passWritten();
}

void KVIfc::Impl::refreshCanvas() {
  if (canvas) canvas->refresh();
}
