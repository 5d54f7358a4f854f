#include "driver/ManagerDriver.h"
#include "platform/engine/canvas/EngineOptions.h"
#include "tests/engine/canvas/CanvasFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace kanvo;

namespace {

using EventPlayerTest = CanvasFixture;

// Counts the paints of every canvas view of the application while it lives.
class CanvasPaints : public QObject {
public:
  CanvasPaints() { QCoreApplication::instance()->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && qobject_cast<CanvasView*>(watched) != nullptr) ++count;
    return false;
  }
  int count = 0;
};

CanvasPaints* paints = nullptr;
// The canvas's paints when the manager hook was asked to open the Client Manager.
int paintsAtOpen = -1;

bool recordPaintsAtOpen(bool open) {
  if (open) paintsAtOpen = paints->count;
  return true;
}

} // namespace

TEST_F(EventPlayerTest, TheClientManagerOpensAfterTheCanvasHasPainted) {
  std::ofstream("close.events") << "close\n";
  CanvasPaints counted;
  paints = &counted;
  paintsAtOpen = -1;
  engine->managerHook = recordPaintsAtOpen;
  engineOptions() = {.eventsFile = "close.events", .attachDriver = &ManagerDriver::attach};
  engine->DoCanvas();
  engineOptions() = {};
  paints = nullptr;
  // The player waited for it before the close: the Client Manager did open, after the paint.
  EXPECT_GE(paintsAtOpen, 1);
  EXPECT_GE(counted.count, 1);
}

TEST_F(EventPlayerTest, TheEventPlayerStopsAtAMalformedLineAndTheCanvasCloses) {
  std::filesystem::create_directory("shots");
  std::ofstream("tour.events") << "respond a b\n"
                                  "key o\n"
                                  "menu Go\n"
                                  "click pick\n"
                                  "snapshot shots/one.png\n"
                                  "fly away\n"
                                  "respond never\n";
  engine->Query("root link pick; pick box 10j10, det on; k key \"o\"; m menu \"Go\";");
  // What the program's entry point hands the engine for --events tour.events.
  engineOptions() = {.eventsFile = "tour.events", .attachDriver = &ManagerDriver::attach};
  testing::internal::CaptureStderr();
  engine->DoCanvas();
  const std::string errors = testing::internal::GetCapturedStderr();
  engineOptions() = {};
  EXPECT_EQ(seen, (Lines{"a", "b", "k", "o", "Go", "pick", "0j0"}));
  EXPECT_EQ(managerCalls, (Lines{"open", "stop"}));
  EXPECT_NE(errors.find("canvas events: line 6: unknown event 'fly'"), std::string::npos);
  EXPECT_FALSE(QImage("shots/one.png").isNull());
}
