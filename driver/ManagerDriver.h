#pragma once

#include "client/KVIfc.h"
#include "core/Failure.h"
#include "platform/engine/canvas/DriverSeam.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

namespace kanvo {

class CanvasWindow;
class RequestBoxCompletion;
class RequestBoxKeys;
class RequestHistoryWindow;
class SessionRecorder;

// ManagerDriver holds the tools that drive the Client Manager from outside for one canvas
// window: the request box's history keys and completion, the request history window, the session
// recorder and the event player. It connects to the window's signals when it is made: the window's
// input goes to the recorder, and the Canvas menu's "Client Manager", "Request history" and "Record
// events" entries open the Client Manager (the recorder noting it), show the history and start or
// stop a recording. A recording still running ends when the window closes or the driver goes, its
// file written while the controls it watches still stand; a file that cannot be written is told
// to the user. It paints nothing and decides nothing of the engine.
class ManagerDriver : public DriverSeam {
public:
  ManagerDriver(KVIfc::Impl& engine, CanvasWindow& canvas);
  /// A driver for \p canvas of \p engine: what the program's entry point hands the engine
  /// (EngineOptions) to attach to every canvas window.
  [[nodiscard]] static std::unique_ptr<DriverSeam> attach(KVIfc::Impl& engine,
                                                          CanvasWindow& canvas);
  ~ManagerDriver() override;
  ManagerDriver(const ManagerDriver&) = delete;
  ManagerDriver& operator=(const ManagerDriver&) = delete;

  [[nodiscard]] Failure play(const std::string& path) override;

  /// The request history window (made when first asked for).
  RequestHistoryWindow& historyWindow();
  /// The Client Manager request box's history keys.
  RequestBoxKeys& historyKeys() { return *boxKeys; }
  /// The Client Manager request box's completion.
  RequestBoxCompletion& completion() { return *boxCompletion; }
  /// The session recorder.
  SessionRecorder& recorder() { return *sessionRecorder; }
  /// Starts recording into \p path; fails when it cannot be written, and the session log
  /// says so too.
  Failure startRecording(const QString& path);
  /// Ends the recording; fails when the file could not be written, and the session log says
  /// so too.
  Failure stopRecording();

private:
  void askRecord();
  /// Ends a recording still running and tells the user when its file could not be written.
  void finishRecording();
  void openManager();
  int currentApplicationEntry();

  KVIfc::Impl& engine;
  CanvasWindow& canvas;
  std::unique_ptr<RequestBoxKeys> boxKeys;
  std::unique_ptr<RequestBoxCompletion> boxCompletion;
  std::unique_ptr<SessionRecorder> sessionRecorder;
  RequestHistoryWindow* history = nullptr;
  /// The driver's connections to the window and the engine go with it.
  QObject connections;
};

} // namespace kanvo
