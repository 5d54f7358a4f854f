#include "driver/SessionRecorder.h"
#include "platform/engine/model/EventScript.h"
#include "tests/engine/canvas/EngineFixture.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

using SessionRecorderTest = EngineFixture;

// What a recording of \p inputs holds, read back as the player reads it; it began with the
// first application current, so its first line selects it.
std::vector<CanvasEvent> recordedAndRead(const std::vector<CanvasInput>& inputs) {
  SessionRecorder recorder(".");
  EXPECT_FALSE(recorder.start("session.events", 1));
  for (const CanvasInput& input : inputs) recorder.canvasInput(input);
  EXPECT_FALSE(recorder.stop());
  std::vector<CanvasEvent> events;
  const Failure unreadable = EventScript::parse(readFile("session.events"), events);
  EXPECT_FALSE(unreadable) << unreadable.what() << "\n" << readFile("session.events");
  return events;
}

} // namespace

// A recorded point is written with every digit it needs, so that the replay sends the engine
// the very point the person clicked, as the engine reports it to a thousandth.
TEST_F(SessionRecorderTest, APointIsWrittenAsPreciselyAsItWasClicked) {
  const struct {
    double x, y;
    const char* written;
  } rows[] = {
      {2, 0, "2j0"},
      {-0.5, 100.25, "-0.5j100.25"},
      {12.3456, -0.0015, "12.3456j-0.0015"},
      {0.000123, 7.0000004, "0.000123j7"},
      {1e-9, -3, "0j-3"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.written);
    EXPECT_EQ(SessionRecorder::pointText(row.x, row.y), row.written);
  }
  const std::vector<CanvasEvent> events =
      recordedAndRead({{CanvasInput::Kind::Click, "root", 12.3456, -0.0015},
                       {CanvasInput::Kind::Drag, "pivot", 0.000123, 1e-9}});
  ASSERT_EQ(events.size(), 3u); // the select line first
  EXPECT_EQ(events[1].args, (std::vector<std::string>{"root", "12.3456j-0.0015"}));
  EXPECT_EQ(events[2].args, (std::vector<std::string>{"pivot", "0.000123j0"}));
}

// Keys that mean something in an events file are quoted, so that the replay presses them.
TEST_F(SessionRecorderTest, KeysThatAnEventsFileWouldReadOtherwiseAreQuoted) {
  const std::vector<CanvasEvent> events = recordedAndRead({{CanvasInput::Kind::Key, "#", 0, 0},
                                                           {CanvasInput::Kind::Key, " ", 0, 0},
                                                           {CanvasInput::Kind::Key, "s", 0, 0}});
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1].args, std::vector<std::string>{"#"});
  EXPECT_EQ(events[2].args, std::vector<std::string>{" "});
  EXPECT_EQ(events[3].args, std::vector<std::string>{"s"});
}

// Starting a recording while one is going writes the first; when that cannot be written, the
// failure is the answer and nothing new is recorded.
TEST_F(SessionRecorderTest, AStartThatEndsAFailingRecordingTellsItsFailure) {
  SessionRecorder recorder(".");
  ASSERT_FALSE(recorder.start("first.events", 1));
  recorder.canvasInput({CanvasInput::Kind::Key, "s", 0, 0});
  std::filesystem::create_directory("first.events"); // the file's place is taken meanwhile
  const Failure failed = recorder.start("second.events", 1);
  ASSERT_TRUE(failed);
  EXPECT_EQ(std::string(failed.what()),
            "the recording could not be written to 'first.events': not a regular file; the file "
            "was left as it was");
  EXPECT_FALSE(recorder.recording());
  EXPECT_FALSE(std::filesystem::exists("second.events"));

  ASSERT_FALSE(recorder.start("second.events", 1)) << "a later start works again";
  EXPECT_FALSE(recorder.stop());
  EXPECT_EQ(readFile("second.events"), "select 1\n");
}
