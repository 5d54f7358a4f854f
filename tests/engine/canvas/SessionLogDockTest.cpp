#include "platform/engine/canvas/SessionLogDock.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/ConsoleDock.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/ScriptEditorDock.h"
#include "platform/engine/canvas/SessionLogModel.h"
#include "tests/engine/canvas/CanvasFixture.h"
#include "tests/support/FileText.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolTip>

#include <string>
#include <vector>

using namespace kanvo;

namespace {

using SessionLogDockTest = CanvasFixture;

} // namespace

TEST_F(SessionLogDockTest, TheSessionLogKeepsEveryPassWithItsLinesAndErrors) {
  engine->responseHook = dispatch;
  engine->Log("Client application begins: test");
  engine->RequestQ("a vis on; b wibble;");
  engine->Respond();
  engine->Query("a pos;"); // an answer, no pass
  while (engine->ResultQ().length() > 0) {
  }
  engine->impl->input({"pivot", "3j4"});
  settle();
  SessionLogModel& log = engine->impl->sessionLog();
  std::vector<std::string> rows;
  for (int row = 0; row < log.rowCount(); ++row) rows.push_back(log.textAt(row).toStdString());
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0], "Log: Client application begins: test");
  EXPECT_EQ(rows[1].rfind("Pass ", 0), 0u);
  EXPECT_EQ(rows[2], "  request:  a vis on; b wibble;");
  // Under the request, carets at its wrong word, in the error's colour.
  EXPECT_EQ(rows[3], "                        ^^^^^^");
  EXPECT_TRUE(log.isError(3));
  EXPECT_EQ(rows[4], "  result:   Error: unknown operation 'wibble' in 'b wibble'");
  EXPECT_TRUE(log.isError(4));
  EXPECT_EQ(log.data(log.index(4), Qt::ForegroundRole).value<QColor>(),
            SessionLogModel::errorColour(QGuiApplication::palette()));
  EXPECT_FALSE(log.isError(2));
  EXPECT_EQ(rows[5].rfind("Pass ", 0), 0u);
  EXPECT_EQ(rows[6], "  response: pivot");
  EXPECT_EQ(rows[7], "  response: 3j4");

  CanvasWindow window(*engine->impl);
  SessionLogDock& dock = window.sessionLog();
  dock.setFilter("RESPONSE");
  ASSERT_NE(dock.findChild<QLineEdit*>(), nullptr);
  EXPECT_TRUE(dock.findChild<QLineEdit*>()->isClearButtonEnabled()); // over text, it clears
  EXPECT_EQ(dock.shownText().toStdString(), "  response: pivot\n  response: 3j4\n");
  ASSERT_EQ(dock.saveTo("session.txt").what(), "");
  EXPECT_EQ(readFile("session.txt"), "  response: pivot\n  response: 3j4\n");
  const Failure unwritten = dock.saveTo("missing/folder/session.txt");
  EXPECT_TRUE(unwritten);
  EXPECT_EQ(unwritten.what(), "The session log could not be saved to 'missing/folder/session.txt': "
                              "No such file or directory; no file was made");
  dock.setFilter("");
  EXPECT_EQ(dock.list().model()->rowCount(), 8);
  log.clear();
  EXPECT_EQ(dock.list().model()->rowCount(), 0);
}

// The session log pane, open before anything happens, shows each line as it arrives.
TEST_F(SessionLogDockTest, TheOpenSessionLogPaneShowsEachLineAsItArrives) {
  engine->responseHook = dispatch;
  CanvasWindow window(*engine->impl);
  window.show();
  const QAbstractItemModel& shown = *window.sessionLog().list().model();
  const int before = shown.rowCount();
  engine->Log("first step");
  EXPECT_EQ(shown.rowCount(), before + 1);
  EXPECT_EQ(shown.index(before, 0).data().toString(), "Log: first step");
  engine->RequestQ("b wibble;");
  engine->Respond();
  settle();
  ASSERT_GE(shown.rowCount(), before + 4);
  EXPECT_EQ(shown.index(shown.rowCount() - 1, 0).data().toString(),
            "  result:   Error: unknown operation 'wibble' in 'b wibble'");
}

namespace {

// The session log's last line in sight, as a person reads it at the bottom of the pane.
std::string lastLineInSight(QListView& view) {
  const QModelIndex bottom = view.indexAt(QPoint(4, view.viewport()->height() - 2));
  const QModelIndex shown =
      bottom.isValid() ? bottom : view.model()->index(view.model()->rowCount() - 1, 0);
  return shown.data().toString().toStdString();
}

} // namespace

TEST_F(SessionLogDockTest, TheSessionLogFollowsNewLinesWheneverItIsAtItsEndFilterOrNot) {
  for (int line = 0; line < 200; ++line) engine->Log(("line " + std::to_string(line)).c_str());
  CanvasWindow window(*engine->impl);
  window.show();
  settle();
  SessionLogDock& dock = window.sessionLog();
  QListView& view = dock.list();
  EXPECT_EQ(lastLineInSight(view), "Log: line 199");

  struct Step {
    const char* filter; // typed into the filter before the new line
    bool scrolledBack;  // the person scrolled back to the top first
    bool follows;       // the new line comes into sight
  };
  const Step steps[] = {
      {"", false, true}, {"LINE", false, true}, {"", false, true},     {"newest", false, true},
      {"", false, true}, {"", true, false},     {"line", true, false},
  };
  int newest = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string("filter '") + step.filter + "', scrolled back " +
                 (step.scrolledBack ? "yes" : "no"));
    dock.setFilter(step.filter);
    settle();
    if (step.scrolledBack) view.verticalScrollBar()->setValue(0);
    const std::string line = "newest line " + std::to_string(newest++);
    engine->Log(line.c_str());
    settle();
    EXPECT_EQ(lastLineInSight(view) == "Log: " + line, step.follows) << lastLineInSight(view);
  }
}

TEST_F(SessionLogDockTest, ASessionLogLineCutAtThePanesEdgeShowsWholeInATooltip) {
  const std::string whole = "Error: " + std::string(300, 'x') + " the end";
  engine->Log("short");
  engine->Log(whole.c_str());
  CanvasWindow window(*engine->impl);
  window.show();
  settle();
  QListView& view = window.sessionLog().list();
  struct Case {
    int row;
    std::string tip; // what the tooltip shows, "" for none
  };
  const Case cases[] = {{0, ""}, {1, "Log: " + whole}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const QRect line = view.visualRect(view.model()->index(c.row, 0));
    const QPoint at(view.viewport()->width() / 2, line.center().y());
    QHelpEvent ask(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view.viewport(), &ask);
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text().toStdString() : "", c.tip);
    QToolTip::hideText();
  }
}

// Typing into the filter of a log the size of the cap filters with the first key: the search
// costs far less than the typing pause, so nothing waits for one.
TEST_F(SessionLogDockTest, TheFilterFollowsTheFirstKeyAtOnceUpToTheCap) {
  SessionLogModel& log = engine->impl->sessionLog();
  for (int i = 0; i < 200000; ++i)
    log.store(SessionLine::Kind::Response,
              i % 1000 == 7 ? "needle " + std::to_string(i) : "hay " + std::to_string(i));
  log.announce();
  CanvasWindow window(*engine->impl);
  window.show();
  settle();
  SessionLogDock& dock = window.sessionLog();
  QLineEdit* filter = dock.findChild<QLineEdit*>();
  ASSERT_NE(filter, nullptr);
  // Twice: the first search teaches the filter what one costs, and it still answers at once.
  for (const char* typed : {"ee", "eed"}) {
    SCOPED_TRACE(typed);
    filter->setText(typed);
    // No event is processed, so no pause can have passed: the list follows the text already.
    EXPECT_EQ(dock.list().model()->rowCount(), 200);
    EXPECT_EQ(dock.list().model()->index(0, 0).data().toString().toStdString(),
              "  response: needle 7");
  }
}

// Right to left (-reverse) the window mirrors, but the log reads as code does: each line left
// to right from the left edge, the caret line's "^" under the wrong word. The request and its
// caret line look exactly as they do left to right.
TEST_F(SessionLogDockTest, RightToLeftTheLogReadsLeftToRightWithItsCaretUnderTheWrongWord) {
  engine->RequestQ("a vis on; b wibble;");
  engine->Respond();
  while (engine->ResultQ().length() > 0) {
  }
  const auto shot = [this](Qt::LayoutDirection direction) {
    QApplication::setLayoutDirection(direction);
    CanvasWindow window(*engine->impl);
    window.resize(600, 820);
    window.show();
    QCoreApplication::processEvents();
    auto* view = window.sessionLog().findChild<QListView*>();
    EXPECT_EQ(view->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(window.isRightToLeft(), direction == Qt::RightToLeft);
    // Rows 2 and 3: the request and its caret line.
    const QRect rows = view->visualRect(view->model()->index(2, 0))
                           .united(view->visualRect(view->model()->index(3, 0)));
    return view->viewport()->grab(rows).toImage();
  };
  const QImage leftToRight = shot(Qt::LeftToRight);
  const QImage rightToLeft = shot(Qt::RightToLeft);
  QApplication::setLayoutDirection(Qt::LeftToRight);
  ASSERT_FALSE(leftToRight.isNull());
  EXPECT_EQ(rightToLeft, leftToRight);
}

// Right to left, every pane that holds requests, log lines or a script reads left to right,
// in the mirrored window around it.
TEST_F(SessionLogDockTest, RightToLeftTheCodePanesStayLeftToRight) {
  QApplication::setLayoutDirection(Qt::RightToLeft);
  struct Back {
    ~Back() { QApplication::setLayoutDirection(Qt::LeftToRight); }
  } back;
  CanvasWindow window(*engine->impl);
  ASSERT_TRUE(window.isRightToLeft());
  struct Row {
    const char* name;
    QWidget* pane;
  };
  const Row rows[] = {
      {"the session log", window.sessionLog().findChild<QListView*>()},
      {"the console's transcript", window.console().findChild<QListView*>("consoleTranscript")},
      {"the console's input", window.console().findChild<QPlainTextEdit*>("consoleInput")},
      {"the script", window.scriptEditor().findChild<QPlainTextEdit*>()},
      {"the status line", window.findChild<QLabel*>("statusLine")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.pane, nullptr);
    EXPECT_FALSE(row.pane->isRightToLeft());
  }
}
