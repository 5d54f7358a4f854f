#include "platform/engine/canvas/SessionLogDock.h"
#include "platform/engine/canvas/SessionLogFilter.h"
#include "platform/engine/canvas/SessionLogModel.h"
#include "tests/engine/canvas/EngineFixture.h"

#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using namespace kanvo;
using ::testing::ElementsAre;

namespace {

using Lines = std::vector<std::string>;
using Kind = SessionLine::Kind;

// The rows a list view shows, as a person reads them.
Lines shownRows(const QListView& view) {
  Lines rows;
  const QAbstractItemModel* model = view.model();
  for (int row = 0; row < model->rowCount(); ++row)
    rows.push_back(model->data(model->index(row, 0), Qt::DisplayRole).toString().toStdString());
  return rows;
}

// The rows of \p log that show \p needle, found the plain way: every row's text searched.
Lines rowsHolding(const SessionLogModel& log, const QString& needle) {
  Lines rows;
  for (int row = 0; row < log.rowCount(); ++row) {
    const QString text = log.textAt(row);
    if (needle.isEmpty() || text.contains(needle, Qt::CaseInsensitive) ||
        (row == 0 && log.hasDroppedNote()))
      rows.push_back(text.toStdString());
  }
  return rows;
}

// The session log pane over a log of its own, shown in a window.
class SessionLogTest : public EngineFixture {
protected:
  explicit SessionLogTest(size_t lineCap = SessionLogModel::defaultLineCap) : log(lineCap) {}
  void SetUp() override {
    EngineFixture::SetUp();
    // Made here: the fixture makes the application object, which a widget needs first.
    window = std::make_unique<QMainWindow>();
    dock = new SessionLogDock(log, window.get());
    window->addDockWidget(Qt::BottomDockWidgetArea, dock);
    window->show();
  }
  const QListView& view() const { return dock->list(); }
  QLineEdit& field() const { return *dock->findChild<QLineEdit*>(); }

  SessionLogModel log;
  std::unique_ptr<QMainWindow> window;
  SessionLogDock* dock = nullptr;
};

// A log whose cap is 16 lines: it keeps 15 once it has dropped some.
class CappedSessionLogTest : public SessionLogTest {
protected:
  CappedSessionLogTest() : SessionLogTest(16) {}
};

const char* const kelvin = "\xe2\x84\xaa"; // KELVIN SIGN, which folds to 'k'

void fill(SessionLogModel& log) {
  log.append(Kind::Log, "Client application begins: myApp");
  log.append(Kind::Pass, "19:00:00.001");
  log.store(Kind::Response, "pivot");
  log.store(Kind::Response, "3j4");
  log.store(Kind::Request, "oscar orient 3j4 W;");
  log.store(Kind::Request, "a\r\nb pos 1;");
  log.store(Kind::Result, "Error: unknown operation 'x' in 'a x'");
  log.store(Kind::Result, "caf\xc3\xa9 au lait");
  log.store(Kind::Result, std::string("unit ") + kelvin);
  log.store(Kind::Result, "tab\there");
  log.announce();
}

} // namespace

// Each filter shows exactly the rows whose shown text holds it, ignoring case: prefixes, line
// breaks shown as a mark, letters beyond ASCII and their case, the same as a plain search of
// every row; and a filter that grows, shrinks or changes from one to the next ends where a
// fresh one would.
TEST_F(SessionLogTest, TheFilterShowsTheRowsHoldingItsTextFromEveryStart) {
  fill(log);
  struct Case {
    const char* label;
    std::vector<const char*> typed; // one filter text after the other
  };
  const Case cases[] = {
      {"kinds by their prefix", {"RESPONSE", "request:", "log: client", "pass 19"}},
      {"growing", {"e", "er", "err", "erro", "error: u"}},
      {"growing, then shrinking", {"o", "or", "ori", "or", "o", ""}},
      {"changing", {"3j4", "pivot", "3J4 w", "zzz", "a"}},
      {"a line break and its mark", {"a \u23ce b", "\u23ce", "a\r", "b pos"}},
      {"beyond ASCII", {"CAF\u00c9", "\u00e9 au", "caf"}},
      {"a letter that folds to ASCII", {"unit k", "K", "uNiT"}},
      {"a tab", {"tab\there", "\t"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const char* typed : c.typed) {
      SCOPED_TRACE(typed);
      dock->setFilter(QString::fromUtf8(typed));
      EXPECT_EQ(shownRows(view()), rowsHolding(log, QString::fromUtf8(typed)));
    }
    dock->setFilter("");
  }
  dock->setFilter("ERROR");
  EXPECT_THAT(shownRows(view()), ElementsAre("  result:   Error: unknown operation 'x' in 'a x'"));
}

// Lines that come while a filter is set show when they match, in order, and the pane's rows
// are always those of a fresh filter.
TEST_F(SessionLogTest, LinesThatComeUnderAFilterShowWhenTheyMatch) {
  fill(log);
  dock->setFilter("pos");
  log.append(Kind::Pass, "19:00:01.000");
  for (const char* request : {"b pos 2;", "c vis on;", "d POS 3;"})
    log.store(Kind::Request, request);
  log.announce();
  EXPECT_THAT(shownRows(view()), ElementsAre("  request:  a \u23ce b pos 1;",
                                             "  request:  b pos 2;", "  request:  d POS 3;"));
  EXPECT_EQ(shownRows(view()), rowsHolding(log, "pos"));
}

// Typing waits for a pause: the rows stay as they were while keys come, then the filter
// follows the whole word at once.
// A search of a log this size costs far less than a typing pause, so every key filters at once:
// no event is processed between the keys and the rows shown.
TEST_F(SessionLogTest, TypingFiltersWithEveryKey) {
  fill(log);
  const Lines all = shownRows(view());
  QTest::keyClicks(&field(), "piv");
  EXPECT_THAT(shownRows(view()), ElementsAre("  response: pivot"));
  QTest::keyClicks(&field(), "ot");
  EXPECT_THAT(shownRows(view()), ElementsAre("  response: pivot"));
  field().clear();
  EXPECT_EQ(shownRows(view()), all);
}

// Beyond its cap the log drops its oldest lines in a step and says so in its first row, above
// the newest lines, with or without a filter.
TEST_F(CappedSessionLogTest, TheOldestLinesAreDroppedAndThePaneSaysSo) {
  for (int i = 0; i < 16; ++i) log.append(Kind::Response, "line " + std::to_string(i));
  EXPECT_EQ(shownRows(view()).front(), "  response: line 0");
  EXPECT_FALSE(log.hasDroppedNote());

  dock->setFilter("line 1");
  for (int i = 16; i < 40; ++i) log.store(Kind::Response, "line " + std::to_string(i));
  log.announce();
  const std::string note =
      "(25 older lines dropped: the session log keeps at most 16 lines and 32 MB)";
  EXPECT_THAT(shownRows(view()), ElementsAre(note));
  // One line more fits under the cap; the next one drops down to 15 again.
  for (int i = 40; i < 42; ++i) log.append(Kind::Response, "line " + std::to_string(i));
  dock->setFilter("");
  Lines expected{"(27 older lines dropped: the session log keeps at most 16 lines and 32 MB)"};
  for (int i = 27; i < 42; ++i) expected.push_back("  response: line " + std::to_string(i));
  EXPECT_EQ(shownRows(view()), expected);
  EXPECT_EQ(dock->shownText().toStdString().substr(0, expected[0].size() + 1), expected[0] + "\n");

  // A filter set beforehand forgets the dropped lines and keeps the note on top.
  dock->setFilter("line 3");
  EXPECT_THAT(shownRows(view()),
              ElementsAre(expected[0], "  response: line 30", "  response: line 31",
                          "  response: line 32", "  response: line 33", "  response: line 34",
                          "  response: line 35", "  response: line 36", "  response: line 37",
                          "  response: line 38", "  response: line 39"));
  for (int i = 42; i < 60; ++i) log.append(Kind::Response, "line " + std::to_string(i));
  EXPECT_EQ(shownRows(view()), rowsHolding(log, "line 3"));
  EXPECT_EQ(log.droppedLines(), 45u);
  EXPECT_EQ(shownRows(view()).front().substr(0, 4), "(45 ");

  log.clear();
  EXPECT_FALSE(log.hasDroppedNote());
  dock->setFilter("");
  EXPECT_TRUE(shownRows(view()).empty());
}

// Beyond its cap of bytes the log drops its oldest lines a block at a time; the lines it keeps
// read back whole.
TEST(SessionLogModelTest, BeyondItsBytesTheLogDropsTheOldestLinesAndKeepsTheRestWhole) {
  SessionLogModel log(SessionLogModel::defaultLineCap, 300 * 1024);
  for (int i = 0; i < 40; ++i)
    log.append(Kind::Result, std::string(40000, static_cast<char>('a' + i % 26)));
  ASSERT_TRUE(log.hasDroppedNote());
  const int kept = log.rowCount() - 1;
  EXPECT_GE(kept, 3);
  EXPECT_LE(kept, 8); // about 300 KB of 64 KB blocks, each holding one line
  EXPECT_EQ(log.droppedLines() + static_cast<uint64_t>(kept), 40u);
  for (int row = 1; row <= kept; ++row) {
    SCOPED_TRACE(row);
    const int line = static_cast<int>(log.droppedLines()) + row - 1;
    EXPECT_EQ(log.textAt(row).toStdString(),
              "  result:   " + std::string(40000, static_cast<char>('a' + line % 26)));
  }
}
