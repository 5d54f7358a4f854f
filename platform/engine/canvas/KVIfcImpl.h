#pragma once

#include "client/KVIfc.h"
#include "platform/engine/canvas/AnimationSteps.h"
#include "platform/engine/canvas/EngineEvents.h"
#include "platform/engine/canvas/HistoryStore.h"
#include "platform/engine/canvas/ImageStore.h"
#include "platform/engine/canvas/SessionLogModel.h"
#include "platform/engine/model/EngineLog.h"
#include "platform/engine/model/EngineQueues.h"
#include "platform/engine/model/ErrorRecord.h"
#include "platform/engine/model/Interpreter.h"
#include "platform/engine/model/Picture.h"
#include "platform/engine/model/SceneCache.h"
#include "platform/engine/model/SessionTrace.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace kanvo {
class CanvasWindow;
} // namespace kanvo

// KVIfc::Impl is the reference engine behind the interface, a facade over its parts: the
// queues with the hook gate (EngineQueues), where the requests went wrong (ErrorRecord), the
// scene of the picture (SceneCache), the requests applied between runs (HistoryStore), the
// engine log (EngineLog), the picture and its interpreter, the loaded images, the session log,
// the animation steps and the canvas. It decides when queued requests run (a zero-delay posted
// call, or Respond) and when the hooks are called: Respond always ends in one response hook
// call; anything else (a batch, canvas input, a call that left lines) leads to one at the next
// turn of the loop, and only if the response or result queue then holds a line. It never calls
// a hook while one of its own hook calls is running: such a call is owed until control is back
// in the canvas loop. After the requests of a Respond (what a person applied) have run, a log
// line names what draws but is not linked into root and how to link it. The rule for the hooks
// is the hook gate's (HookGate) and the timing of animation steps is AnimationSteps'. The
// canvas and the driver reach the picture and report input only through it.
class KVIfc::Impl : private kanvo::EngineQueues::Host, private kanvo::SessionTrace::Engine {
public:
  explicit Impl(KVIfc& owner);
  ~Impl() override;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  /// One line to engine_log.txt and the canvas status bar.
  void log(const std::string& text);
  /// Shows the canvas and runs its loop (or the event player) until the canvas closes.
  void doCanvas();
  /// Back to an empty root: no sub-pictures, bindings, record or view offset; images stay.
  void clear();
  /// Retitles the canvas; a title other than "untitled" queues the response "init".
  void setTitle(const std::string& title);
  /// The next response line, "" when there is none.
  String takeResponse();
  /// The next result line, "" when there is none.
  String takeResult();
  /// Queues a copy of \p request; it runs from the canvas loop.
  void queueRequest(const String& request);
  /// Runs a request at once.
  void query(const std::string& request);
  /// Runs the queued requests now and calls the response hook, always.
  void respond();
  /// Every sub-picture's name into the results, for the picture as the requests queued so far
  /// leave it: those run first, and their own lines wait until control is back in the loop.
  void listSubpictures();
  /// Every loaded image's name into the results, after the queued requests as above.
  void listImages();
  /// Loads a bitmap; a failure is a result line.
  void loadImage(const std::string& path);
  /// Queues an animation step: \p seconds after the last one the view moves by (x, y).
  void post(int x, int y, float seconds);
  /// Writes the record, one statement a line.
  void save(std::ostream& stream) const;

  /// The picture, for drawing.
  [[nodiscard]] const kanvo::Picture& picture() const { return model; }
  /// The scene of the picture as it is now; built again only after the picture changed, so a
  /// reference stays good until the next request, clearing, image or drag.
  [[nodiscard]] const kanvo::Scene& scene();
  /// The loaded images, for drawing.
  [[nodiscard]] const kanvo::ImageStore& images() const { return imageStore; }
  /// How far animation steps have moved the view, in pixels (y up).
  [[nodiscard]] double viewOffsetX() const { return animation.offsetX(); }
  [[nodiscard]] double viewOffsetY() const { return animation.offsetY(); }
  /// Takes the view back to where animation steps started it.
  void resetViewOffset();
  /// The canvas window title for the current application title.
  [[nodiscard]] QString windowTitle() const;
  /// The current application's name, or "untitled".
  [[nodiscard]] const std::string& applicationTitle() const { return title; }
  /// The folder the program started in.
  [[nodiscard]] const std::string& startFolder() const { return firstFolder; }
  /// The last line logged.
  [[nodiscard]] const std::string& lastLogLine() const { return engineLog.lastLine(); }
  /// The session log: every dispatch pass of the run and the log lines between them.
  kanvo::SessionLogModel& sessionLog() { return sessionLines; }
  /// The requests applied in the Client Manager during the run.
  kanvo::RequestHistory& requestHistory() { return historyStore.history(); }

  /// Canvas input: queues \p lines as responses for the hook call at the next turn of the loop.
  void input(const std::vector<std::string>& lines);
  /// A key typed on the canvas: every sub-picture bound to it responds.
  void keyTyped(const QString& character);
  /// A drag moved \p name to (x, y) of its parent; \p done on release, which responds. True
  /// when only what is drawn of \p name moved, so that repainting where it was and where it
  /// is now is enough; otherwise the whole canvas repaints.
  bool dragged(const std::string& name, double x, double y, bool done);
  /// The sub-picture whose locator answers clicks on empty canvas, or null.
  [[nodiscard]] const kanvo::SubPicture* locator() const;
  /// The manager hook with true (postponed while a hook call runs).
  void openManager();
  /// True while queued requests, held lines, postponed hook calls or posted batches wait, or
  /// the Client Manager waits for the canvas's first paint.
  [[nodiscard]] bool busy() const { return queues.busy() || managerAwaitsPaint; }
  /// True while the Client Manager waits for the canvas's first paint.
  [[nodiscard]] bool awaitsFirstPaint() const { return managerAwaitsPaint; }
  /// What the engine signals to the other toolkit objects (the error of the request the
  /// Client Manager applied).
  [[nodiscard]] kanvo::EngineEvents& events() { return signalled; }
  /// Applies animation steps when they are posted instead of on a timer.
  void applyStepsAtOnce(bool atOnce);
  /// While \p hold (code that runs long lets the loop turn), the engine's posted calls wait.
  void holdPostedCalls(bool hold);

private:
  /// Opens the Client Manager once the canvas has painted: the canvas shows first, and the
  /// dialog's build does not delay it.
  void openManagerAfterFirstPaint();
  /// The manager hook with true, if the Client Manager still waits for the canvas's paint.
  void openAwaitedManager();

  // What the queues ask of the engine (EngineQueues::Host).
  void post(kanvo::HookGate::Posted call) override;
  [[nodiscard]] bool loopRuns() const override;
  [[nodiscard]] bool hasResponseHook() const override { return owner.responseHook != nullptr; }
  [[nodiscard]] bool hasManagerHook() const override { return owner.managerHook != nullptr; }
  void callResponseHook() override;
  void callManagerHook(bool open) override { owner.managerHook(open); }
  void ran() override { pictureChanged(); }
  void appliedRan() override;
  void appliedErred(const kanvo::ErrorRecord::Applied& error) override;
  void hookReturned() override { refreshCanvas(); }
  // What the session trace asks of the engine (SessionTrace::Engine).
  void traceLine(kanvo::SessionLine::Kind kind, std::string_view text) override {
    sessionLines.store(kind, text);
  }
  [[nodiscard]] std::string traceTime() override;
  [[nodiscard]] std::string_view passRequest(size_t index) const override {
    return queues.passRequest(index);
  }
  [[nodiscard]] std::vector<kanvo::Failure::Place> passRequestErrors(size_t index) const override {
    return queues.passRequestErrors(index);
  }
  void passWritten() override;

  void refreshCanvas();
  void pictureChanged();

  KVIfc& owner;
  kanvo::Picture model;
  kanvo::Interpreter interpreter{model};
  kanvo::ImageStore imageStore;
  kanvo::SceneCache sceneCache;
  kanvo::ErrorRecord errors;
  kanvo::EngineQueues queues{interpreter, errors, *this};
  kanvo::SessionLogModel sessionLines;
  kanvo::SessionTrace trace{*this};
  kanvo::HistoryStore historyStore;
  kanvo::EngineLog engineLog{"engine_log.txt"};
  std::string title = "untitled";
  std::string firstFolder;
  kanvo::AnimationSteps animation;
  kanvo::EngineEvents signalled;
  std::unique_ptr<kanvo::CanvasWindow> canvas;
  bool managerAwaitsPaint = false;
};
