#include "driver/ManagerDriver.h"
#include "platform/engine/canvas/EngineOptions.h"
#include "tests/engine/canvas/CanvasFixture.h"

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace kanvo;

namespace {

using EventPlayerTest = CanvasFixture;

} // namespace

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
