#include "tests/program/ProgramFixture.h"

#include "client/KVIfc.h"
#include "manager/ResourceIds.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/driver/EventPlayer.h"
#include "platform/engine/driver/ManagerDriver.h"
#include "platform/engine/model/EventScript.h"
#include "platform/help/HelpMgr.h"
#include "tests/support/DialogControls.h"

#include <QImage>
#include <QPlainTextEdit>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

// The event player acting on the real dialog, as in a headless run, with the canvas window it
// drives.
class PlayerTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    canvas = std::make_unique<CanvasWindow>(*engine->impl);
    driver = std::make_unique<ManagerDriver>(*engine->impl, *canvas);
    canvas->show();
  }
  void TearDown() override {
    driver.reset();
    canvas.reset();
    ProgramTest::TearDown();
  }
  /// Plays \p text and returns what stopped it; the lines must read.
  std::string failureOf(const std::string& text) {
    std::vector<CanvasEvent> events;
    if (Failure wrong = EventScript::parse(text, events)) return "unreadable: " + wrong.what();
    EventPlayer player(*engine->impl, *canvas, *driver);
    return player.run(events).what();
  }
  /// Plays \p text; true when every line was read and carried out.
  bool play(const std::string& text) {
    std::vector<CanvasEvent> events;
    if (Failure wrong = EventScript::parse(text, events)) {
      ADD_FAILURE() << wrong.what();
      return false;
    }
    EventPlayer player(*engine->impl, *canvas, *driver);
    return !player.run(events);
  }
  /// The names of the engine's sub-pictures, asked of the engine itself.
  Lines subpictures() const {
    engine->ListSubpix();
    Lines names;
    for (String name = engine->ResultQ(); name.length() > 0; name = engine->ResultQ())
      names.push_back(name.text());
    return names;
  }

  std::unique_ptr<CanvasWindow> canvas;
  std::unique_ptr<ManagerDriver> driver;
};

} // namespace

// A person who picks the entry that is already chosen has its handler run again; so does the
// player.
TEST_F(PlayerTest, ChoosingTheChosenEntryAgainRunsItsHandlerAgain) {
  // The application again: selecting it runs its script again, which brings the erased
  // sub-picture back.
  ASSERT_TRUE(play("select 1\ntype oscar erase\napply\n"));
  ASSERT_EQ(rowOf(subpictures(), "oscar"), -1);
  ASSERT_TRUE(play("select 1\n"));
  EXPECT_NE(rowOf(subpictures(), "oscar"), -1);

  // The category again: it fills the Result list again after a pass replaced it.
  ASSERT_TRUE(play("available 4\ntype pivot vis on\napply\n"));
  ASSERT_EQ(lines(IDC_RESULT), Lines{});
  ASSERT_TRUE(play("available 4\n"));
  EXPECT_EQ(lines(IDC_RESULT).size(), 23u);

  // The Result line again: its help page opens again.
  ASSERT_TRUE(play("available 1\nresult 0\n"));
  const std::vector<std::string> once = HelpMgr::calls();
  ASSERT_EQ(once.size(), 2u);
  ASSERT_TRUE(play("result 0\n"));
  EXPECT_EQ(HelpMgr::calls().size(), 4u);
  EXPECT_EQ(HelpMgr::calls().back(), once.back());
}

TEST_F(PlayerTest, TypeTakesTheRestOfItsLineAsItStands) {
  ASSERT_TRUE(play("type root text \"open # not a comment\n"));
  EXPECT_EQ(editText(), "root text \"open # not a comment");
  // Typed over the old text as a person types: Ctrl+Z brings it back.
  ASSERT_TRUE(play("type second\n"));
  requestEdit(dialog)->undo();
  EXPECT_EQ(editText(), "root text \"open # not a comment");
}

TEST_F(PlayerTest, ASnapshotShowsTheHelpViewerWhenItIsOpen) {
  ASSERT_TRUE(play("snapshot without.png\n"));
  HelpMgr::setViewerEnabled(true);
  ASSERT_TRUE(play("help\nsnapshot with.png\n"));
  HelpMgr::setViewerEnabled(false);
  const QImage without("without.png");
  const QImage with("with.png");
  ASSERT_FALSE(without.isNull());
  ASSERT_FALSE(with.isNull());
  // The help viewer stands beside the canvas and the dialog, a gap of 8 pixels before it.
  EXPECT_GT(with.width(), without.width() + 8 + 200);
}

// A file the player cannot write stops the run with a line that names the file, and the
// canvas's own steps still put their line into the session log.
TEST_F(PlayerTest, AFileThatCannotBeWrittenStopsTheRunAndIsNamed) {
  // A plain file where a folder is needed: nothing can be written below it.
  std::ofstream("blocker") << "a file, not a folder\n";
  const std::string below = (std::filesystem::current_path() / "blocker").string() + "/";
  struct Case {
    std::string line, failure, logLine;
  };
  const std::vector<Case> cases = {
      {"export blocker/picture.png",
       "line 1: cannot export the picture to '" + below + "picture.png'", ""},
      {"export blocker/picture.svg",
       "line 1: cannot export the picture to '" + below + "picture.svg'", ""},
      {"record blocker/session.events", "line 1: cannot record into '" + below + "session.events'",
       "Cannot record into " + below + "session.events"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(failureOf(c.line + "\n"), c.failure);
    if (!c.logLine.empty()) {
      EXPECT_EQ(engine->impl->lastLogLine(), c.logLine);
    }
  }

  // The recording's file turns into a folder while it runs: writing it at the end fails.
  ASSERT_EQ(failureOf("record session.events\n"), "");
  std::filesystem::remove("session.events");
  std::filesystem::create_directory("session.events");
  EXPECT_EQ(failureOf("record stop\n"), "line 1: the recording could not be written");
  EXPECT_EQ(engine->impl->lastLogLine(), "Recording could not be written");
}

// A Result line that is not there stops the player with the line it could not choose, from
// just past the last line on.
TEST_F(PlayerTest, AResultLinePastTheLastStopsThePlayer) {
  ASSERT_TRUE(play("available 1\n"));
  const int count = static_cast<int>(lines(IDC_RESULT).size());
  ASSERT_GT(count, 0);
  EXPECT_TRUE(play("result " + std::to_string(count - 1) + "\n"));
  for (const int past : {count, count + 1, 1000}) {
    SCOPED_TRACE(past);
    EXPECT_EQ(failureOf("result " + std::to_string(past) + "\n"),
              "line 1: the Result list has no line " + std::to_string(past));
  }
}
