#include "platform/engine/canvas/ConsoleDock.h"
#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/ConsoleTranscriptModel.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/framework/ListWidget.h"
#include "platform/services/ProgramSeam.h"
#include "tests/engine/canvas/CanvasFixture.h"
#include "tests/support/FileText.h"
#include "tests/support/FullDisk.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>

#include <string>
#include <vector>

using namespace kanvo;

namespace {

// The console of a canvas window over an engine whose hook dispatches as the client does.
class ConsoleDockTest : public CanvasFixture {
protected:
  void SetUp() override {
    CanvasFixture::SetUp();
    engine->responseHook = dispatch;
    window = std::make_unique<CanvasWindow>(*engine->impl);
    window->show();
    window->menus().action("showConsole")->trigger();
  }
  void TearDown() override {
    window.reset();
    programSeam() = ProgramSeam();
    CanvasFixture::TearDown();
  }
  ConsoleDock& console() const { return window->console(); }
  QPlainTextEdit& input() const { return console().input(); }
  /// The rows of the transcript as a person reads them.
  std::vector<std::string> rows() const {
    std::vector<std::string> shown;
    const QAbstractItemModel* model = console().transcriptView().model();
    for (int row = 0; row < model->rowCount(); ++row)
      shown.push_back(model->index(row, 0).data().toString().toStdString());
    return shown;
  }
  /// The row's colour as the list draws it; invalid for the text's own colour.
  QColor colourOf(int row) const {
    const QAbstractItemModel* model = console().transcriptView().model();
    return model->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
  }
  /// A person types \p text into the input and presses \p key.
  void typeAndPress(const QString& text, Qt::Key key = Qt::Key_Return,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClicks(&input(), text);
    QTest::keyClick(&input(), key, modifiers);
    settle();
  }

  std::unique_ptr<CanvasWindow> window;
};

} // namespace

TEST_F(ConsoleDockTest, ARequestShowsWithItsResultsItsErrorUnderTheWrongWordAndItsMessages) {
  EXPECT_TRUE(console().isVisible());
  engine->Log("Error: modules are not reloaded while an application's method runs");
  typeAndPress("oscar circle 5; oscar colr red");
  EXPECT_EQ(input().toPlainText(), "");
  const std::vector<std::string> shown = rows();
  ASSERT_GE(shown.size(), 5u) << ::testing::PrintToString(shown);
  const size_t at = shown.size() - 4;
  EXPECT_EQ(shown[at - 1],
            "\u00b7 Error: modules are not reloaded while an application's method runs");
  EXPECT_EQ(shown[at], "> oscar circle 5; oscar colr red");
  EXPECT_EQ(shown[at + 1], "                        ^^^^");
  EXPECT_EQ(shown[at + 2], "  Error: unknown operation 'colr' in 'oscar colr red'");
  // What is drawn but not linked is said after the pass's results.
  EXPECT_EQ(shown[at + 3].rfind("\u00b7 ", 0), 0u);
  EXPECT_NE(shown[at + 3].find("oscar"), std::string::npos) << shown[at + 3];
  const QColor error = ListWidget::errorColour(QApplication::palette());
  for (size_t row : {at - 1, at + 1, at + 2})
    EXPECT_EQ(colourOf(static_cast<int>(row)), error) << shown[row];
  for (size_t row : {at, at + 3}) EXPECT_FALSE(colourOf(static_cast<int>(row)).isValid());
  // The same request reached the engine as the Client Manager's Apply sends it.
  EXPECT_EQ(engine->impl->requestHistory().entries().back(), "oscar circle 5; oscar colr red");
}

TEST_F(ConsoleDockTest, ItsRequestsGoThroughTheProgramsApplyWhenThereIsOne) {
  std::vector<std::string> applied;
  programSeam().applyRequests = [this, &applied](const std::vector<std::string>& requests) {
    applied.insert(applied.end(), requests.begin(), requests.end());
    for (const std::string& request : requests) engine->RequestQ(request.c_str());
    engine->Respond();
  };
  QTest::keyClicks(&input(), "a vis on;");
  QTest::keyClick(&input(), Qt::Key_Return, Qt::ShiftModifier);
  typeAndPress("b pos 1j2");
  EXPECT_EQ(applied, std::vector<std::string>{"a vis on;\r\nb pos 1j2;"});
  const std::vector<std::string> shown = rows();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(shown.end() - 2, shown.end()),
            (std::vector<std::string>{"> a vis on;", "\u2026 b pos 1j2"}));
}

TEST_F(ConsoleDockTest, KeysWorkAsAShellsDo) {
  // A request applied in the Client Manager is in the history the console walks.
  engine->RequestQ("hand vis on;");
  engine->Respond();
  typeAndPress("oscar pos 1j1");
  typeAndPress("", Qt::Key_Up);
  EXPECT_EQ(input().toPlainText(), "oscar pos 1j1");
  QTest::keyClick(&input(), Qt::Key_Up);
  EXPECT_EQ(input().toPlainText(), "hand vis on");
  QTest::keyClick(&input(), Qt::Key_Down);
  QTest::keyClick(&input(), Qt::Key_Down);
  EXPECT_EQ(input().toPlainText(), "");
  // Up on a later line moves the cursor, as in any text.
  QTest::keyClicks(&input(), "one");
  QTest::keyClick(&input(), Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(&input(), "two");
  QTest::keyClick(&input(), Qt::Key_Up);
  EXPECT_EQ(input().toPlainText(), "one\ntwo");
  EXPECT_EQ(input().textCursor().blockNumber(), 0);
  input().clear();

  // Ctrl+L empties the view; the record keeps every row.
  const size_t before = rows().size();
  ASSERT_GT(before, 0u);
  QTest::keyClick(&input(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(rows().empty());
  EXPECT_NE(console().transcript().transcript().text().find("> oscar pos 1j1\n"),
            std::string::npos);

  // A click on an earlier request puts it into the input.
  typeAndPress("hand pos 2j2");
  const QListView& view = console().transcriptView();
  const QRect first = view.visualRect(view.model()->index(0, 0));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
  EXPECT_EQ(input().toPlainText(), "hand pos 2j2");

  // Escape gives the keys back to the picture.
  QTest::keyClick(&input(), Qt::Key_Escape);
  EXPECT_TRUE(window->view().hasFocus());
}

TEST_F(ConsoleDockTest, TheTranscriptIsSavedWholeOrTheOldFileStays) {
  typeAndPress("oscar pos 3j3");
  writeFile("old.txt", "an old transcript");
  {
    const FullDisk full(4);
    ASSERT_TRUE(full.active());
    EXPECT_EQ(console().saveTo("old.txt").what(),
              "The transcript could not be saved to 'old.txt': File too large; the file was left "
              "as it was");
  }
  EXPECT_EQ(readFile("old.txt"), "an old transcript");
  ASSERT_FALSE(console().saveTo("old.txt"));
  EXPECT_EQ(readFile("old.txt"), console().transcript().transcript().text());
  EXPECT_NE(readFile("old.txt").find("> oscar pos 3j3\n"), std::string::npos);
}
