#include "platform/engine/canvas/ScriptEditorDock.h"
#include "core/ScriptHeader.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/ConsoleDock.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/ScriptEdit.h"
#include "platform/engine/canvas/ScriptHighlighter.h"
#include "platform/framework/ScriptedUi.h"
#include "tests/engine/canvas/CanvasFixture.h"
#include "tests/support/FileText.h"
#include "tests/support/FullDisk.h"

#include <QApplication>
#include <QListView>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <string>
#include <vector>

using namespace kanvo;

namespace {

const std::string header = std::string(scriptHeader) + "\n";

// The script editor of a canvas window, its console beside it, over an engine whose hook
// dispatches as the client does.
class ScriptEditorDockTest : public CanvasFixture {
protected:
  void SetUp() override {
    CanvasFixture::SetUp();
    ScriptedUi::reset();
    // The recent scripts go to a state folder of the test's own.
    setenv("XDG_STATE_HOME", (std::filesystem::current_path() / "state").c_str(), 1);
    engine->responseHook = dispatch;
    window = std::make_unique<CanvasWindow>(*engine->impl);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override {
    window.reset();
    unsetenv("XDG_STATE_HOME");
    ScriptedUi::reset();
    CanvasFixture::TearDown();
  }
  ScriptEditorDock& editor() const { return window->scriptEditor(); }
  ScriptEdit& text() const { return editor().editor(); }
  /// The newest \p count rows of the console's transcript.
  std::vector<std::string> lastRows(size_t count) const {
    std::vector<std::string> shown;
    const QAbstractItemModel* model = window->console().transcriptView().model();
    for (int row = std::max(0, model->rowCount() - static_cast<int>(count));
         row < model->rowCount(); ++row)
      shown.push_back(model->index(row, 0).data().toString().toStdString());
    return shown;
  }
  void openScript(const std::string& body) {
    writeFile("a.kvs", header + body);
    ASSERT_FALSE(editor().open("a.kvs"));
  }

  std::unique_ptr<CanvasWindow> window;
};

} // namespace

TEST_F(ScriptEditorDockTest, RunningTheScriptShowsItInTheConsoleAndMarksTheFirstErrorsWord) {
  openScript("root link dot;\n\ndot circle 5, colr red;\n# a note\ndot pos 1j1, shade 2;\n");
  EXPECT_TRUE(editor().isVisible());
  editor().run();
  EXPECT_TRUE(window->console().isVisible());
  EXPECT_EQ(lastRows(7),
            (std::vector<std::string>{
                "> root link dot;", "> dot circle 5, colr red;", "                ^^^^",
                "> dot pos 1j1, shade 2;", "               ^^^^^",
                "  Error: unknown operation 'colr' in 'dot circle 5, colr red'",
                "  Error: unknown operation 'shade' in 'dot pos 1j1, shade 2'"}));
  // The first error: line 4 of the file (after the header and a blank line), its word.
  EXPECT_EQ(text().markedLine(), 3);
  EXPECT_EQ(text().textCursor().selectedText(), "colr");
  EXPECT_EQ(text().extraSelections().size(), 2);
  // Typing makes the mark go.
  QTest::keyClick(&text(), Qt::Key_X);
  EXPECT_EQ(text().markedLine(), -1);
  EXPECT_TRUE(text().extraSelections().isEmpty());
}

TEST_F(ScriptEditorDockTest, RunningASelectionSendsItsWholeLinesOnly) {
  openScript("a vis on;\nb pos 1j2;\nc colr red;\nd vis off;\n");
  // From the middle of "b" to the middle of "c": both lines, whole.
  QTextCursor part(text().document()->findBlockByNumber(2));
  part.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
  part.setPosition(text().document()->findBlockByNumber(3).position() + 4, QTextCursor::KeepAnchor);
  text().setTextCursor(part);
  text().setFocus();
  QTest::keyClick(&text(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(lastRows(4),
            (std::vector<std::string>{"> b pos 1j2;", "> c colr red;", "    ^^^^",
                                      "  Error: unknown operation 'colr' in 'c colr red'"}));
  EXPECT_EQ(text().markedLine(), 3);
  EXPECT_EQ(engine->impl->picture().find("a"), nullptr);
  EXPECT_EQ(engine->impl->picture().find("d"), nullptr);
  EXPECT_NE(engine->impl->picture().find("b"), nullptr);
}

TEST_F(ScriptEditorDockTest, EachKindOfWordIsDrawnInItsOwnFormat) {
  openScript("board scale 20, pos 3j2; t text \"hi\"; a copy b # no\n# all of it\n");
  const bool dark = QApplication::palette().color(QPalette::Base).lightness() < 128;
  struct Case {
    int line;
    const char* word;
    ScriptWord::Kind kind;
  };
  const Case cases[] = {
      {.line = 1, .word = "board", .kind = ScriptWord::Kind::Name},
      {.line = 1, .word = "scale", .kind = ScriptWord::Kind::OperationWord},
      {.line = 1, .word = "20", .kind = ScriptWord::Kind::Number},
      {.line = 1, .word = "3j2", .kind = ScriptWord::Kind::Point},
      {.line = 1, .word = "\"hi\"", .kind = ScriptWord::Kind::Quoted},
      {.line = 1, .word = "copy", .kind = ScriptWord::Kind::StatementWord},
      {.line = 1, .word = "b # no", .kind = ScriptWord::Kind::Name},
      {.line = 2, .word = "# all of it", .kind = ScriptWord::Kind::Comment},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const QTextBlock block = text().document()->findBlockByNumber(c.line);
    const int at = static_cast<int>(block.text().indexOf(QString::fromUtf8(c.word)));
    ASSERT_GE(at, 0);
    const QTextCharFormat wanted = ScriptHighlighter::formatOf(c.kind, dark);
    bool found = false;
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
      if (range.start == at) {
        found = true;
        EXPECT_EQ(range.format.foreground(), wanted.foreground());
        EXPECT_EQ(range.format.fontWeight(), wanted.fontWeight());
        EXPECT_EQ(range.format.fontItalic(), wanted.fontItalic());
      }
    EXPECT_TRUE(found);
  }
  // The header and a word the language does not know are left as they are.
  EXPECT_TRUE(text().document()->findBlockByNumber(0).layout()->formats().empty());
}

TEST_F(ScriptEditorDockTest, SavingKeepsTheHeaderAndAFullDiskLeavesTheOldFile) {
  openScript("a vis on;\n");
  // A person who deleted the header still saves a script.
  text().setPlainText("b vis on;\n");
  writeFile("old.kvs", "an old script");
  {
    const FullDisk full(4);
    ASSERT_TRUE(full.active());
    const std::string failed = editor().saveTo("old.kvs").what();
    EXPECT_NE(failed.find("The script could not be saved to '"), std::string::npos) << failed;
    EXPECT_NE(failed.find("old.kvs': File too large; the file was left as it was"),
              std::string::npos)
        << failed;
  }
  EXPECT_EQ(readFile("old.kvs"), "an old script");
  ASSERT_FALSE(editor().saveTo("old.kvs"));
  EXPECT_EQ(readFile("old.kvs"), header + "b vis on;\n");
  EXPECT_EQ(text().toPlainText().toStdString(), header + "b vis on;\n");
  EXPECT_FALSE(text().document()->isModified());
  // Both files are among the recent scripts, the newest first, in the state folder too.
  const std::string recent = readFile(ScriptEditorDock::recentFilesPath());
  const std::string first = recent.substr(0, recent.find('\n'));
  EXPECT_EQ(first.substr(first.size() - 8), "/old.kvs") << recent;
  EXPECT_NE(recent.find("/a.kvs\n", first.size()), std::string::npos) << recent;
}

TEST_F(ScriptEditorDockTest, AChangeOnDiskIsNoticedAndUnsavedChangesAreAskedAbout) {
  openScript("a vis on;\n");
  writeFile("a.kvs", header + "changed elsewhere;\n");
  // The watch tells of it at a turn of the loop; the scripted answer (OK) loads it again.
  for (int turn = 0; turn < 100 && ScriptedUi::messages().empty(); ++turn) {
    settle();
    QTest::qWait(10);
  }
  ASSERT_EQ(ScriptedUi::messages().size(), 1u);
  EXPECT_NE(ScriptedUi::messages()[0].text.find("was changed on disk"), std::string::npos);
  EXPECT_EQ(text().toPlainText().toStdString(), header + "changed elsewhere;\n");

  // Changes here, then another script: the person is asked first.
  QTest::keyClicks(&text(), "x");
  writeFile("b.kvs", header + "b vis on;\n");
  ASSERT_FALSE(editor().open("b.kvs"));
  ASSERT_EQ(ScriptedUi::messages().size(), 2u);
  EXPECT_NE(ScriptedUi::messages()[1].text.find("has changes that are not saved"),
            std::string::npos);
  EXPECT_EQ(text().toPlainText().toStdString(), header + "b vis on;\n");
  // A file that is no script is refused and the script shown stays.
  writeFile("c.kvs", "no header\n");
  EXPECT_NE(editor().open("c.kvs").what().find("is no Kanvo script"), std::string::npos);
  EXPECT_EQ(text().toPlainText().toStdString(), header + "b vis on;\n");
}
