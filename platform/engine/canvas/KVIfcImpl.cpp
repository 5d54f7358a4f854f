#include "platform/engine/canvas/KVIfcImpl.h"

#include "core/Warning.h"
#include "platform/engine/canvas/CanvasDriver.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/RequestHistoryFile.h"
#include "platform/engine/model/LinkHint.h"
#include "platform/engine/model/PointReader.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CommandLine.h"
#include "platform/framework/ExitStatus.h"
#include "platform/framework/ToolkitStart.h"
#include "platform/framework/ToolkitText.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTime>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <utility>

using namespace kanvo;

namespace {

// The first line of \p queue, taken out of it without a copy; "" when it is empty.
String takeFront(std::deque<String>& queue) {
  if (queue.empty()) return String();
  String line = std::move(queue.front());
  queue.pop_front();
  return line;
}

std::string oneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

// The program's entry point normally makes the application object; when it has not, the
// engine makes one for the rest of the process (widgets of the client may outlive the canvas).
void ensureApplication(bool playing) {
  if (QCoreApplication::instance() != nullptr) return;
  std::vector<std::string> toolkitArguments;
  (void)ToolkitStart::choosePlatform(false, playing, toolkitArguments);
  (void)ToolkitStart::start(std::string(Warning::program), toolkitArguments);
}

// The events file the program was asked to play: the application object's command line, or
// what the environment names when the engine runs without one.
std::optional<std::string> eventsFile() {
  if (const CWinApp* app = AfxGetApp()) return app->commandLine().eventsFile();
  return CommandLine::fromEnvironment().eventsFile();
}

} // namespace

KVIfc::Impl::Impl(KVIfc& owner)
    : owner(owner),
      // A pass's lines reach the log's views in one insertion, when the pass is written.
      trace(
          [this](SessionLine::Kind kind, std::string_view text) { sessionLines.store(kind, text); },
          [] { return QTime::currentTime().toString("HH:mm:ss.zzz").toStdString(); },
          [this](size_t index) { return passRequest(index); }, [this] { passWritten(); },
          [this](size_t index) { return passRequestErrors(index); }),
      logFile("engine_log.txt", std::ios::out | std::ios::trunc) {
  std::error_code failed;
  firstFolder = std::filesystem::current_path(failed).string();
}

KVIfc::Impl::~Impl() = default;

void KVIfc::Impl::log(const std::string& text) {
  lastLog = oneLine(text);
  logFile << lastLog << std::endl;
  trace.logged(lastLog);
  sessionLines.announce();
  refreshCanvas();
}

void KVIfc::Impl::doCanvas() {
  const std::optional<std::string> events = eventsFile();
  const bool playing = events.has_value();
  ensureApplication(playing);
  // The requests of the runs before this one come back with Ctrl+Up.
  historyPath = RequestHistoryFile::location();
  if (!historyPath.empty()) historyTrouble(RequestHistoryFile::read(historyPath, history));
  canvas = std::make_unique<CanvasWindow>(*this);
  std::unique_ptr<CanvasDriver> driver = CanvasDriver::attach(*this, *canvas);
  canvas->show();
  if (requests.waiting()) postBatch();
  animation.start(playing);
  callManagerHook(true);
  if (playing) {
    if (Failure stopped = driver->play(*events)) {
      std::cerr << "canvas events: " << stopped.what() << std::endl;
      // The run ends as if the canvas were closed, but it did not do what it was asked.
      ExitStatus::fail(1);
    }
  } else if (canvas->isVisible()) {
    QEventLoop loop;
    canvas->onClosed([&loop] { loop.quit(); });
    loop.exec();
  }
  animation.stop();
  canvas->onClosed({});
  canvas->hide();
  callManagerHook(false);
  gate.stop();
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
  if (title != "untitled") responses.emplace_back("init");
  hookIfLines();
  refreshCanvas();
}

String KVIfc::Impl::takeResponse() {
  String line = takeFront(responses);
  trace.responseTaken(line.text());
  return line;
}

String KVIfc::Impl::takeResult() {
  const bool answer = !answers.empty() && answers.front();
  if (!answers.empty()) answers.pop_front();
  String line = takeFront(results);
  trace.resultTaken(line.text(), answer);
  return line;
}

void KVIfc::Impl::pushResult(const std::string& line, bool answer) {
  results.emplace_back(line.c_str());
  answers.push_back(answer);
}

void KVIfc::Impl::queueRequest(const String& request) {
  // Remembered by its number: the request stays in the queue at least until Respond runs it.
  lastQueued = requests.queued();
  trace.requestQueued();
  requests.push(request.text());
  // Inside a hook call the batch is posted when the call returns (callHook); posting it now
  // as well would only wake the loop for nothing, once for every script an "init" opens.
  if (gate.state() != HookGate::State::InHook) postBatch();
}

void KVIfc::Impl::query(const std::string& request) {
  std::vector<std::string> lines;
  interpreter.run(request, lines);
  for (const std::string& line : lines) pushResult(line, true);
  hookIfLines();
  pictureChanged();
}

void KVIfc::Impl::respond() {
  // Respond follows the request the Client Manager applies: that request enters the history.
  if (lastQueued && requests.kept(*lastQueued))
    history.add(RequestHistory::typedText(std::string(requests.text(*lastQueued))));
  // The applied request's first error is shown in the request box once its pass is over.
  appliedRequest = lastQueued;
  appliedError.reset();
  lastQueued.reset();
  if (!historyPath.empty()) historyTrouble(RequestHistoryFile::write(historyPath, history));
  // Inside a hook call the requests wait for the next batch, after the hook has returned; that
  // batch then owes the hook call.
  if (gate.state() == HookGate::State::InHook) {
    gate.oweRespond();
    postBatch();
    return;
  }
  runRequests();
  hintUnlinked();
  callResponseHook();
}

void KVIfc::Impl::historyTrouble(const Failure& failed) {
  // Said once, to whoever started the program: the run goes on with the history it has.
  if (!failed || historyTroubleTold) return;
  historyTroubleTold = true;
  Warning() << failed.what();
}

void KVIfc::Impl::listSubpictures() {
  runRequestsForAList();
  for (const std::string& name : model.names()) pushResult(name, true);
  hookIfLines();
}

void KVIfc::Impl::listImages() {
  runRequestsForAList();
  for (const std::string& name : imageStore.names()) pushResult(name, true);
  hookIfLines();
}

void KVIfc::Impl::runRequestsForAList() {
  if (!requests.waiting()) return;
  // The caller reads the names right after this call: lines of the requests in front of them
  // would be read as names. They join the results once control is back in the loop, where
  // they lead to a pass of their own as after any batch.
  runQueued([this](const std::string& line) { heldLines.push_back(line); });
  if (!heldLines.empty() && gate.state() != HookGate::State::InHook)
    later(&Impl::releaseHeldLines, HookGate::Posted::HeldLines);
}

void KVIfc::Impl::releaseHeldLines() {
  gate.delivered(HookGate::Posted::HeldLines);
  // Inside a hook call's modal loop control is not back yet: the hook's end releases them.
  if (gate.state() == HookGate::State::InHook || heldLines.empty()) return;
  for (const std::string& line : heldLines) pushResult(line, false);
  heldLines.clear();
  hookIfLines();
}

void KVIfc::Impl::loadImage(const std::string& path) {
  // A result is one line, whatever the path holds.
  if (const Failure failed = imageStore.load(path))
    pushResult("Error: " + oneLine(failed.what()), false);
  hookIfLines();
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

void KVIfc::Impl::input(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  for (const std::string& line : lines) responses.emplace_back(line.c_str());
  hookIfLines();
}

void KVIfc::Impl::keyTyped(const QString& character) {
  if (character.isEmpty()) return;
  std::vector<std::string> lines;
  for (const SubPicture* part : model.all()) {
    // Compared as shown, so a key bound in a script that is not UTF-8 is found too; the
    // response gives the key in the bytes of its binding.
    if (!ToolkitText::shown(part->keys).contains(character)) continue;
    lines.push_back(part->name);
    lines.push_back(ToolkitText::inEncodingOf(character, part->keys));
  }
  input(lines);
}

bool KVIfc::Impl::dragged(const std::string& name, double x, double y, bool done) {
  const std::string point = PointReader::text(x, y);
  std::vector<std::string> failed;
  const bool wasCurrent = sceneCurrent;
  // Only the final position enters the record, so a saved picture keeps where it was dropped.
  interpreter.run(name + " pos " + point, failed, done);
  const SubPicture* part = model.find(name);
  // The position alone changed: the scene moves what is drawn of it and the canvas repaints
  // only there, which is the caller's to ask for; the rest of the canvas window stays as it is.
  const bool inPlace = wasCurrent && part != nullptr && failed.empty();
  if (inPlace) {
    (void)builtScene.placeAgain(*part);
    sceneCurrent = true;
  } else {
    pictureChanged();
  }
  if (done) input({name, point});
  return inPlace;
}

const Scene& KVIfc::Impl::scene() {
  if (sceneCurrent) return builtScene;
  const ImageStore& images = imageStore;
  builtScene =
      Scene::build(model, [&images](const std::string& name) { return images.size(name); });
  sceneCurrent = true;
  // A picture too large to draw whole says so once in the log, not at every paint; the log
  // line is written after the paint that asked for the scene.
  if (builtScene.notice() != loggedNotice) {
    loggedNotice = builtScene.notice();
    if (!loggedNotice.empty())
      QMetaObject::invokeMethod(
          &context, [this, notice = loggedNotice] { log(notice); }, Qt::QueuedConnection);
  }
  return builtScene;
}

void KVIfc::Impl::pictureChanged() {
  sceneCurrent = false;
  refreshCanvas();
}

const SubPicture* KVIfc::Impl::locator() const {
  const SubPicture* found = nullptr;
  for (const SubPicture* part : model.all())
    if (part->locate && part->visible) found = part;
  return found;
}

void KVIfc::Impl::openManager() { callManagerHook(true); }

bool KVIfc::Impl::busy() const { return gate.busy(requests.waiting() || !heldLines.empty()); }

void KVIfc::Impl::applyStepsAtOnce(bool atOnce) { animation.applyAtOnce(atOnce); }

void KVIfc::Impl::later(void (Impl::*call)(), HookGate::Posted which) {
  if (QCoreApplication::instance() == nullptr || !gate.post(which)) return;
  QMetaObject::invokeMethod(
      &context, [this, call] { (this->*call)(); }, Qt::QueuedConnection);
}

void KVIfc::Impl::postBatch() { later(&Impl::runBatch, HookGate::Posted::Batch); }

void KVIfc::Impl::runBatch() {
  gate.delivered(HookGate::Posted::Batch);
  // A batch that comes due while a hook call runs (a modal window's loop) waits for its end.
  if (gate.state() == HookGate::State::InHook || (!requests.waiting() && !gate.respondIsOwed()))
    return;
  runRequests();
  if (gate.takeRespond()) {
    hintUnlinked();
    callResponseHook();
  } else {
    hookIfLines();
  }
}

void KVIfc::Impl::hintUnlinked() {
  // Respond follows what a person applied: what they made but cannot see is said in the log
  // (status bar and session log), not in the results, which applications read.
  if (const std::string hint = LinkHint::of(model); !hint.empty()) log(hint);
}

void KVIfc::Impl::runRequests() {
  // Lines held for a list of names came first: they keep their place before the new ones.
  if (gate.state() != HookGate::State::InHook) {
    for (const std::string& line : heldLines) pushResult(line, false);
    heldLines.clear();
  }
  runQueued([this](const std::string& line) { pushResult(line, false); });
}

void KVIfc::Impl::runQueued(const std::function<void(const std::string&)>& take) {
  std::vector<std::string> lines;
  while (requests.waiting()) {
    const uint64_t number = requests.nextNumber();
    const std::string_view request = requests.take();
    std::vector<Failure::Place> places;
    interpreter.run(request, lines, true, &places);
    // Each request's lines are handed on as it runs: a script of a million failing requests
    // would otherwise hold every message twice.
    for (const std::string& line : lines) take(line);
    lines.clear();
    if (places.empty()) continue;
    if (appliedRequest == number) {
      erredRequest = std::string(request);
      appliedError = places.front();
      later(&Impl::markAppliedError, HookGate::Posted::AppliedError);
    }
    // Kept for the caret line under the request, until its pass is written.
    requestErrors.emplace_back(number, std::move(places));
  }
  // A request run is kept only while the session log may still ask for it.
  requests.forgetBefore(passFirstRequest);
  pictureChanged();
}

std::vector<Failure::Place> KVIfc::Impl::passRequestErrors(size_t index) const {
  const uint64_t number = passFirstRequest + index;
  for (const auto& [erred, places] : requestErrors)
    if (erred == number) return places;
  return {};
}

void KVIfc::Impl::markAppliedError() {
  gate.delivered(HookGate::Posted::AppliedError);
  if (!appliedError) return;
  if (appliedErrorWatcher) appliedErrorWatcher(erredRequest, *appliedError);
  appliedError.reset();
}

std::string_view KVIfc::Impl::passRequest(size_t index) const {
  const uint64_t number = passFirstRequest + index;
  return requests.kept(number) ? requests.text(number) : std::string_view();
}

void KVIfc::Impl::passWritten() {
  sessionLines.announce();
  passFirstRequest = requests.queued();
  requests.forgetBefore(passFirstRequest);
  // The errors of written passes' requests are shown; those of requests still to come stay.
  while (!requestErrors.empty() && requestErrors.front().first < passFirstRequest)
    requestErrors.pop_front();
}

bool KVIfc::Impl::linesWaiting() const { return !responses.empty() || !results.empty(); }

void KVIfc::Impl::hookIfLines() {
  // A pass with nothing to read would only wipe the dialog's view of the last one that saw
  // something; and the client may still read the lines itself before the loop turns (a query's
  // results, the sub-picture list, "init" after a new title).
  if (linesWaiting()) later(&Impl::postedHook, HookGate::Posted::ResponseHook);
}

void KVIfc::Impl::callResponseHook() {
  if (owner.responseHook == nullptr || gate.responseHook() != HookGate::Verdict::Call) return;
  callHook([this] {
    trace.hookStarted();
    owner.responseHook();
    trace.hookEnded();
  });
}

void KVIfc::Impl::callManagerHook(bool open) {
  if (owner.managerHook == nullptr || gate.managerHook(open) != HookGate::Verdict::Call) return;
  callHook([this, open] { owner.managerHook(open); });
}

void KVIfc::Impl::callHook(const std::function<void()>& call) {
  gate.enter();
  call();
  const HookGate::Owed owed = gate.leave(requests.waiting());
  if (owed.batch) postBatch();
  // Lines held for a list of names while the call ran are released now that it has returned.
  if (!heldLines.empty()) later(&Impl::releaseHeldLines, HookGate::Posted::HeldLines);
  if (owed.responseHook) hookIfLines();
  if (owed.managerHook) {
    if (QCoreApplication::instance() != nullptr)
      later(&Impl::postedManager, HookGate::Posted::ManagerHook);
    else
      callManagerHook(true);
  }
  refreshCanvas();
}

void KVIfc::Impl::postedHook() {
  gate.delivered(HookGate::Posted::ResponseHook);
  if (linesWaiting()) callResponseHook();
}

void KVIfc::Impl::postedManager() {
  gate.delivered(HookGate::Posted::ManagerHook);
  callManagerHook(true);
}

void KVIfc::Impl::refreshCanvas() {
  if (canvas) canvas->refresh();
}
