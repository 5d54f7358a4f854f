#include "tests/program/ProgramFixture.h"

#include "client/KVIfc.h"
#include "driver/EventPlayer.h"
#include "driver/ManagerControls.h"
#include "driver/ManagerDriver.h"
#include "driver/RequestBoxCompletion.h"
#include "driver/SessionRecorder.h"
#include "manager/Catalogue.h"
#include "manager/ResourceIds.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/SessionLogModel.h"
#include "platform/engine/model/Completion.h"
#include "platform/engine/model/EventScript.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/help/HelpMgr.h"
#include "platform/services/ExitStatus.h"
#include "tests/support/DialogControls.h"
#include "tests/support/FileText.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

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

// A folder that is not there is not made for a snapshot or an export, whether the format is
// known or not: the run stops with the reason and nothing is left on the disk.
TEST_F(PlayerTest, SnapshotsAndExportsMakeNoMissingFolder) {
  const std::string here = std::filesystem::current_path().string();
  const struct {
    const char* line;
    std::string failure;
  } rows[] = {
      {.line = "snapshot missing/a.png",
       .failure = "line 1: cannot write the snapshot '" + here +
                  "/missing/a.png': No such file or directory; no file was made"},
      {.line = "export missing/a.svg",
       .failure = "line 1: cannot export the picture to '" + here +
                  "/missing/a.svg': No such file or directory; no file was made"},
      {.line = "export missing/deeper/a.png",
       .failure = "line 1: cannot export the picture to '" + here +
                  "/missing/deeper/a.png': No such file or directory; no file was made"},
      {.line = "export missing/a.kvs",
       .failure = "line 1: cannot export the picture to '" + here +
                  "/missing/a.kvs': No such file or directory; no file was made"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(failureOf(std::string(row.line) + "\n"), row.failure);
    EXPECT_FALSE(std::filesystem::exists("missing"));
  }
  const std::string refused = failureOf("export missing/a.bmp\n");
  EXPECT_NE(refused, "") << "an export the program refuses";
  EXPECT_FALSE(std::filesystem::exists("missing")) << refused;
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
       "line 1: cannot export the picture to '" + below +
           "picture.png': Not a directory; no file "
           "was made",
       ""},
      {"export blocker/picture.svg",
       "line 1: cannot export the picture to '" + below +
           "picture.svg': Not a directory; no file "
           "was made",
       ""},
      {"record blocker/session.events",
       "line 1: cannot record into '" + below + "session.events': Not a directory",
       "cannot record into '" + below + "session.events': Not a directory"},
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
  const std::string unwritten = "the recording could not be written to '" +
                                (std::filesystem::current_path() / "session.events").string() +
                                "': not a regular file; the file was left as it was";
  EXPECT_EQ(failureOf("record stop\n"), "line 1: " + unwritten);
  EXPECT_EQ(engine->impl->lastLogLine(), unwritten);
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

namespace {

// The request box as a person meets it: keys pressed in it, and what it and the windows of
// the dialog show.
class RequestBoxTest : public PlayerTest {
protected:
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(requestEdit(dialog), &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(requestEdit(dialog), &up);
    settle();
  }
  /// The offers the list shows, none when it is not shown.
  Lines offers() const {
    const QListWidget* list = driver->completion().offerList();
    Lines shown;
    if (list == nullptr) return shown;
    for (int row = 0; row < list->count(); ++row)
      shown.push_back(list->item(row)->text().toStdString());
    return shown;
  }
  std::string hint() const {
    const QLabel* label = driver->completion().hintLabel();
    return label == nullptr ? "" : label->text().toStdString();
  }
  std::string selected() const {
    return requestEdit(dialog)->textCursor().selectedText().toStdString();
  }
  /// The rows of the session log as its pane shows them.
  Lines sessionLog() const {
    Lines rows;
    SessionLogModel& log = engine->impl->sessionLog();
    for (int row = 0; row < log.rowCount(); ++row) rows.push_back(log.textAt(row).toStdString());
    return rows;
  }
};

} // namespace

TEST_F(RequestBoxTest, CtrlSpaceListsTheOffersAndTakesTheChosenOne) {
  ASSERT_TRUE(play("type hand vis on; oscar vis on\napply\ntype oscar co\n"));
  press(Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(offers(), (Lines{"colour", "copy"}));
  EXPECT_EQ(editText(), "oscar co") << "several offers change nothing by themselves";
  // Typing on narrows the list; the arrow keys choose and Enter takes.
  requestEdit(dialog)->insertPlainText("p");
  settle();
  EXPECT_EQ(offers(), (Lines{"copy"}));
  press(Qt::Key_Escape);
  EXPECT_EQ(offers(), Lines{});
  ASSERT_TRUE(play("type oscar co\n"));
  press(Qt::Key_Space, Qt::ControlModifier);
  press(Qt::Key_Down);
  press(Qt::Key_Return);
  EXPECT_EQ(editText(), "oscar copy ");
  EXPECT_EQ(offers(), Lines{});
  // One offer is taken at once; Tab completes right after a word's first letters.
  ASSERT_TRUE(play("type oscar copy h\n"));
  press(Qt::Key_Tab);
  EXPECT_EQ(editText(), "oscar copy hand ");
  ASSERT_TRUE(play("type o\n"));
  press(Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(editText(), "oscar ");
  // Escape closes the list and leaves the text.
  ASSERT_TRUE(play("type \n"));
  press(Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(offers(), (Lines{"hand", "oscar", "root"}));
  press(Qt::Key_Escape);
  EXPECT_EQ(offers(), Lines{});
  EXPECT_EQ(editText(), "");
}

TEST_F(RequestBoxTest, TabAfterABlankIsNoCompletion) {
  ASSERT_TRUE(play("type oscar \n"));
  press(Qt::Key_Tab);
  EXPECT_EQ(editText(), "oscar ");
  EXPECT_EQ(offers(), Lines{});
}

TEST_F(RequestBoxTest, TheHintGivesTheSynopsisOfTheWordBeingTyped) {
  std::filesystem::copy_file(std::filesystem::path(KANVO_SOURCE_DIR) / "demo" / "Kanvo.hlp",
                             "Kanvo.hlp");
  struct Case {
    const char* typed;
    const char* hint;
  };
  const Case cases[] = {
      {"oscar vi", "NAME vis on; \u2014 visible or hidden"},
      {"oscar pos 3j4, colour pa", "NAME colour NAME-OF-COLOUR; \u2014 pen colour"},
      {"oscar prin", "NAME print; \u2014 show it: make it visible and bring it to the front"},
      {"osc", ""},
      {"oscar text \"vis", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(play(std::string("type ") + c.typed + "\n"));
    EXPECT_EQ(hint(), c.hint);
  }
}

// The hint is for the person typing in the box: it covers none of the lines typed, wherever the
// cursor is, goes when another window takes the focus, and does not come back when the program
// changes the text from there (the request history applying a request).
TEST_F(RequestBoxTest, TheHintCoversNoTypedLineAndOnlyShowsWhileThePersonTypes) {
  std::filesystem::copy_file(std::filesystem::path(KANVO_SOURCE_DIR) / "demo" / "Kanvo.hlp",
                             "Kanvo.hlp");
  QPlainTextEdit* box = requestEdit(dialog);
  const auto hintOutline = [this] {
    const QLabel* label = driver->completion().hintLabel();
    return label == nullptr ? QRect()
                            : QRect(label->mapTo(label->window(), QPoint(0, 0)), label->size());
  };
  const QRect boxOutline(box->mapTo(box->window(), QPoint(0, 0)), box->size());
  // On the first line, and on the second, which Ctrl+Enter begins.
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "line 2" : "line 1");
    ASSERT_TRUE(play(second ? "type hand vis on;\n" : "type oscar vi\n"));
    if (second) {
      box->moveCursor(QTextCursor::End);
      QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
      QTest::keyClicks(box, "oscar vi");
      ASSERT_EQ(box->textCursor().blockNumber(), 1);
    }
    ASSERT_EQ(hint(), "NAME vis on; \u2014 visible or hidden");
    EXPECT_FALSE(hintOutline().intersects(boxOutline))
        << "the hint at " << hintOutline().y() << " covers the box from " << boxOutline.y();
  }

  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  EXPECT_EQ(hint(), "") << "the focus left the box";
  ASSERT_FALSE(ManagerControls::setRequestText("oscar vi"));
  settle();
  EXPECT_EQ(hint(), "") << "the program, not the person, changed the text";
}

TEST_F(RequestBoxTest, ThePlayerCompletesAtTheEndAndTakesTheFirstOffer) {
  ASSERT_TRUE(play("type hand vis on\napply\ntype hand pos 1j1, col\ncomplete\n"));
  EXPECT_EQ(editText(), "hand pos 1j1, colour ");
  ASSERT_TRUE(play("complete\n"));
  EXPECT_EQ(editText(), "hand pos 1j1, colour black ");
  EXPECT_EQ(failureOf("type hand text \"op\ncomplete\n"),
            "line 2: nothing to complete at the end of the request");
}

TEST_F(RequestBoxTest, AnErrorSelectsItsTokenAndPutsACaretUnderItInTheLog) {
  ASSERT_TRUE(play("type oscar pos 1j1;\\n  hand colour rd, vis on\napply\n"));
  EXPECT_EQ(editText(), "oscar pos 1j1;\n  hand colour rd, vis on") << "Apply keeps the text";
  EXPECT_EQ(selected(), "rd");
  const Lines log = sessionLog();
  const auto at = std::find_if(log.begin(), log.end(), [](const std::string& row) {
    return row.rfind("  request:  oscar pos 1j1;", 0) == 0;
  });
  ASSERT_NE(at, log.end());
  ASSERT_NE(at + 1, log.end());
  // The caret stands under "rd" of the row above it.
  const QString row = QString::fromStdString(*at);
  const QString caret = QString::fromStdString(*(at + 1));
  EXPECT_EQ(caret.trimmed(), "^^");
  EXPECT_EQ(row.mid(caret.indexOf('^'), 2), "rd") << *at << "\n" << *(at + 1);
  // A request without an error selects nothing of its own.
  ASSERT_TRUE(play("type oscar pos 2j2\napply\n"));
  EXPECT_EQ(selected(), "oscar pos 2j2");
}

// The words completion offers after a name are the catalogue's words and the statement words.
TEST(RequestBoxWords, AreTheCataloguesWordsAndTheStatementWords) {
  std::vector<std::string> expected = {"clear", "copy", "erase", "print", "unlink"};
  for (int entry = 1; entry <= Catalogue::wordCount; ++entry)
    if (*Catalogue::word(entry) != '\0') expected.emplace_back(Catalogue::word(entry));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Completion::at("oscar ", 6, {}).words, expected);
}

// The file a recording goes into is left alone until the recording stops: a file of that name
// keeps its content while the session is recorded, and is replaced whole at the end.
TEST_F(PlayerTest, ARecordingTouchesItsFileOnlyWhenItStops) {
  writeFile("session.events", "an earlier recording\n");
  ASSERT_TRUE(play("record session.events\nselect 1\n"));
  EXPECT_EQ(readFile("session.events"), "an earlier recording\n");
  ASSERT_TRUE(play("record stop\n"));
  EXPECT_EQ(readFile("session.events"), "select 1\n");
}

// A recording still going when the canvas closes is written then; one that cannot be written
// is told as a failure, with the reason, and makes a run without a person fail.
TEST_F(PlayerTest, ARecordingIsWrittenWhenTheCanvasClosesOrTheFailureIsTold) {
  ExitStatus::reset();
  ASSERT_TRUE(play("record kept.events\nselect 1\n"));
  canvas->close();
  EXPECT_EQ(readFile("kept.events"), "select 1\n");
  EXPECT_TRUE(ScriptedUi::messages().empty());
  EXPECT_EQ(ExitStatus::status(), 0);

  std::filesystem::create_directory("gone");
  canvas->show();
  ASSERT_TRUE(play("record gone/lost.events\nselect 1\n"));
  std::filesystem::remove("gone");
  canvas->close();
  ASSERT_EQ(ScriptedUi::messages().size(), 1u);
  EXPECT_EQ(ScriptedUi::messages()[0].text,
            "The recording could not be written to '" +
                (std::filesystem::current_path() / "gone" / "lost.events").string() +
                "': No such file or directory; no file was made");
  EXPECT_EQ(ScriptedUi::messages()[0].type, MB_OK | MB_ICONSTOP);
  EXPECT_EQ(ExitStatus::status(), 1);
  ExitStatus::reset();
}

// The end of an events file lets the canvas go without closing it: a recording still going is
// written then too, and one that cannot be written is told and fails the run as well.
TEST_F(PlayerTest, ARecordingIsWrittenOrToldWhenTheCanvasGoesWithoutClosing) {
  ExitStatus::reset();
  std::filesystem::create_directory("gone");
  ASSERT_TRUE(play("record gone/lost.events\nselect 1\n"));
  std::filesystem::remove("gone");
  driver.reset();
  ASSERT_EQ(ScriptedUi::messages().size(), 1u);
  EXPECT_EQ(ScriptedUi::messages()[0].text,
            "The recording could not be written to '" +
                (std::filesystem::current_path() / "gone" / "lost.events").string() +
                "': No such file or directory; no file was made");
  EXPECT_EQ(ExitStatus::status(), 1);
  ExitStatus::reset();
}

// Recording into the events file being played would put the recording in place of the lines
// still to play: it is refused, under any name of that file, and the file is left as it was.
TEST_F(PlayerTest, RecordingIntoTheEventsFileBeingPlayedIsRefused) {
  const std::string played = (std::filesystem::current_path() / "played.events").string();
  std::filesystem::create_symlink("played.events", "other-name.events");
  for (const std::string& name : {played, std::string("other-name.events")}) {
    SCOPED_TRACE(name);
    const std::string events = "record " + name + "\nselect 1\nrecord stop\n";
    writeFile("played.events", events);
    EventPlayer player(*engine->impl, *canvas, *driver);
    const std::string shown = (std::filesystem::current_path() / name).string();
    EXPECT_EQ(player.play("played.events").what(),
              "line 1: cannot record into '" + shown + "': it is the events file being played");
    EXPECT_EQ(readFile("played.events"), events);
    EXPECT_FALSE(driver->recorder().recording());
  }
  // Another file that is there already, beside it on the same disk, is no such file.
  writeFile("earlier.events", "an earlier recording\n");
  writeFile("played.events", "record earlier.events\nselect 1\nrecord stop\n");
  EventPlayer player(*engine->impl, *canvas, *driver);
  EXPECT_FALSE(player.play("played.events")) << "recording beside the file played";
  EXPECT_EQ(readFile("earlier.events"), "select 1\n");
}
