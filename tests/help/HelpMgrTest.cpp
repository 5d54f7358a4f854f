#include "platform/help/HelpMgr.h"
#include "platform/help/HelpViewer.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/ToolkitEnvironment.h"
#include "translations/ProgramLanguage.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

using namespace kanvo;

namespace fs = std::filesystem;

namespace {

// Only the side effect of the initialiser matters: it runs before main, so the environment is
// registered before any test starts. The pointer itself is not used again.
[[maybe_unused]] ::testing::Environment* const toolkit =
    ToolkitEnvironment::add("kanvo_help_tests");

// Runs in a folder of its own that holds one help file, with the viewer off.
class HelpMgrTest : public testing::Test {
protected:
  void SetUp() override {
    // Has to be read before the scratch folder is entered, because afterwards the current folder
    // is the scratch one.
    start = fs::current_path();
    scratch.emplace("help", ScratchDirectory::Enter::yes);
    folder = scratch->path();
    // A relative name, so the file lands in the scratch folder that has just become current. The
    // temporary stream closes at the end of the statement, which puts the text on disk before
    // anything reads it.
    std::ofstream("Test.hlp") << "@page contents Test contents\nWelcome.\n"
                                 "@page Sub6 orient\nTurns a sub-picture.\n";
    HelpMgr::setViewerEnabled(false);
    // The record is shared by the whole program, so calls left by an earlier test would otherwise
    // appear in this one's list.
    HelpMgr::resetCalls();
  }
  void TearDown() override { scratch.reset(); }
  // Optional so that SetUp decides when the folder is made and TearDown when it goes, rather than
  // the fixture's constructor and destructor.
  std::optional<ScratchDirectory> scratch;
  fs::path start, folder;
};

} // namespace

// A call is recorded whether it succeeds or not. The flag is written as 0 or 1, and an empty topic
// leaves "Help " with its trailing space.
TEST_F(HelpMgrTest, EveryCallIsRecordedAsItCame) {
  EXPECT_TRUE(HelpMgr::SetFile("Test.hlp", false));
  HelpMgr::Help("Sub6");
  EXPECT_FALSE(HelpMgr::SetFile("Missing.hlp", true));
  HelpMgr::Help("");
  EXPECT_EQ(HelpMgr::calls(), (std::vector<std::string>{"SetFile Test.hlp 0", "Help Sub6",
                                                        "SetFile Missing.hlp 1", "Help "}));
  HelpMgr::resetCalls();
  EXPECT_TRUE(HelpMgr::calls().empty());
}

// A missing page or file is an answer too: it is shown under the title "Help" with found false and
// a text naming what is missing.
TEST_F(HelpMgrTest, PagesOrMessagesSayingWhatIsMissing) {
  struct Row {
    const char* file;
    const char* topic;
    bool found;
    const char* title;
    std::string text;
  };
  // Every place the file was looked for is named: the working folder, the start folder and
  // the data folder beside this program's bin/ folder.
  const std::string data =
      (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "kanvo").string();
  // In the order of the search, which the message must repeat word for word.
  const std::string places = folder.string() + ", " + start.string() + " or " + data;
  const Row rows[] = {
      {"Test.hlp", "Sub6", true, "orient", "Turns a sub-picture."},
      {"Test.hlp", "", true, "Test contents", "Welcome."},
      {"Test.hlp", "Sub99", false, "Help", "The help file \"Test.hlp\" has no page \"Sub99\"."},
      {"Missing.hlp", "Sub6", false, "Help",
       "The help file \"Missing.hlp\" was not found in " + places + "."},
      {"", "Sub6", false, "Help", "No help file has been chosen."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    // The result is ignored on purpose, since a file that cannot be found must lead to a message
    // from Help and not to a page of the file chosen before.
    HelpMgr::SetFile(row.file, false);
    HelpMgr::Help(row.topic);
    const HelpView& shown = HelpMgr::lastShown();
    EXPECT_EQ(shown.found, row.found) << row.file << " " << row.topic;
    EXPECT_EQ(shown.title, row.title) << row.file << " " << row.topic;
    EXPECT_EQ(shown.text, row.text) << row.file << " " << row.topic;
    // The topic is reported as it was asked for, even when no page was found.
    EXPECT_EQ(shown.topic, row.topic);
  }
}

// A help file that is a named pipe is not opened (the viewer would wait for a writer): it is a
// help file that could not be read. (A device such as /dev/zero is refused by the same check;
// it is not tried here, since reading it for ever would fill the memory.)
TEST_F(HelpMgrTest, AHelpFileThatIsANamedPipeCouldNotBeRead) {
  const NamedPipe pipe("Pipe.hlp");
  HelpMgr::SetFile("Pipe.hlp", false);
  HelpMgr::Help("Sub6");
  EXPECT_FALSE(HelpMgr::lastShown().found);
  EXPECT_EQ(HelpMgr::lastShown().text, "The help file \"Pipe.hlp\" could not be read.");
  EXPECT_FALSE(pipe.rescued());
}

// Uses the real start folder, so the file name carries the process number to keep test programs
// running side by side from sharing a file.
TEST_F(HelpMgrTest, FileOfTheStartFolderIsFoundAfterTheWorkingDirectoryMoves) {
  // A file dialog leaves the chosen folder current; a help file beside which the program
  // started must not get lost. The tests started in `start`.
  const fs::path besideStart = start / ("KanvoStart_" + std::to_string(::getpid()) + ".hlp");
  std::ofstream(besideStart) << "@page contents Start\nFound.\n";
  // Passes the bare file name, so only the search through the folders can find it.
  HelpMgr::SetFile(besideStart.filename().string().c_str(), false);
  HelpMgr::Help("");
  // Copied, and the file removed before the checks, so the start folder is clean again whatever
  // they report.
  const HelpView shown = HelpMgr::lastShown();
  fs::remove(besideStart);
  EXPECT_TRUE(shown.found);
  EXPECT_EQ(shown.text, "Found.");

  // The working directory comes first.
  std::ofstream(folder / besideStart.filename()) << "@page contents Here\nHere.\n";
  // Written again so that the file exists in both folders and the order of the search decides.
  std::ofstream(besideStart) << "@page contents Start\nFound.\n";
  // No new SetFile call: the chosen name is looked up again for each request, so a file that has
  // appeared since then is noticed.
  HelpMgr::Help("");
  fs::remove(besideStart);
  EXPECT_EQ(HelpMgr::lastShown().text, "Here.");
}

TEST_F(HelpMgrTest, ViewerIsOneWindowReusedAndFollowsLinks) {
  // Appends to the fixture's file, so the Sub6 page the link leads to is still there.
  std::ofstream("Test.hlp", std::ios::app)
      << "@page linked Linked\nSee [[Sub6|the orient page]].\n";
  HelpMgr::setViewerEnabled(true);
  HelpMgr::SetFile("Test.hlp", false);

  // Counts only visible windows with the viewer's name, so a second window opened by mistake would
  // show up as 2.
  const auto viewers = [] {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "helpViewer" && w->isVisible()) ++count;
    return count;
  };
  // Searches afresh on each call rather than keeping a pointer, and gives null when no window
  // holds a page.
  const auto page = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* browser = w->findChild<QTextBrowser*>("helpPage")) return browser;
    return static_cast<QTextBrowser*>(nullptr);
  };

  HelpMgr::Help("linked");
  EXPECT_EQ(viewers(), 1);
  ASSERT_NE(page(), nullptr);
  EXPECT_TRUE(page()->toPlainText().contains("the orient page"));
  HelpMgr::Help("Sub99");
  EXPECT_EQ(viewers(), 1) << "the same window shows the next page";
  EXPECT_TRUE(page()->toPlainText().contains("has no page \"Sub99\""));

  HelpMgr::Help("linked");
  // Clears what the test itself has asked for, so any entry found below must come from following
  // the link.
  HelpMgr::resetCalls();
  // Sends the signal a click would send, with the same "page:" address that the rendered links
  // carry, so no position in the laid-out text is needed.
  emit page()->anchorClicked(QUrl("page:Sub6"));
  EXPECT_TRUE(page()->toPlainText().contains("Turns a sub-picture."));
  EXPECT_TRUE(HelpMgr::calls().empty()) << "following a link is the viewer's own affair";

  HelpMgr::setViewerEnabled(false);
  // The list is a copy, so deleting widgets does not change what the loop runs over. Without this
  // the window would still be there for the next test.
  for (QWidget* w : QApplication::topLevelWidgets()) delete w;
}

namespace {

// The viewer on the offscreen platform, with a help file of a contents list, two word pages
// and a page with a wide example.
class HelpViewerTest : public HelpMgrTest {
protected:
  void SetUp() override {
    HelpMgrTest::SetUp();
    // Replaces the file the base class has just written. The last page is one indented line of 84
    // signs, which as an example cannot wrap and so sets the width the window needs.
    std::ofstream("Test.hlp", std::ios::trunc)
        << "@page contents Test contents\n"
           "Pages:\n\n"
           "[[Sub6|Turning]]\n[[Sub7|Sizing]]\n[[wide|A wide table]]\n"
           "@page Sub6 orient: direction\nTurns a sub-picture.\n"
           "@page Sub7 scale: size factor\nMakes it larger.\n"
           "@page wide A wide table\n"
           "    "
        << std::string(84, '=') << "\n";
    HelpMgr::setViewerEnabled(true);
    // Recorded as the first call of each test here, which matters to a test that counts calls.
    HelpMgr::SetFile("Test.hlp", false);
  }
  // The windows go first and the scratch folder with the help file last, the reverse of the setup.
  void TearDown() override {
    HelpMgr::setViewerEnabled(false);
    for (QWidget* w : QApplication::topLevelWidgets()) delete w;
    HelpMgrTest::TearDown();
  }
  // Finds the window whether it is visible or not, so a test can ask about one that has been
  // closed; null before the first request.
  static QWidget* viewer() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "helpViewer") return w;
    return nullptr;
  }
  // Needs a window to exist already, so a Help call must come first.
  static QString page() { return viewer()->findChild<QTextBrowser*>("helpPage")->toPlainText(); }
  // Clicking a disabled button does nothing, so that is checked first and reported by name. A
  // failed assertion leaves only this function, and the test goes on.
  static void press(const char* name) {
    QPushButton* button = viewer()->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
  }
  static bool enabled(const char* name) {
    return viewer()->findChild<QPushButton*>(name)->isEnabled();
  }
};

} // namespace

// Requests, links and the viewer's buttons all feed one history. Here it is contents, Sub6, Sub7;
// two steps back and one forward stand on Sub6, and opening the contents from there drops Sub7.
TEST_F(HelpViewerTest, BackAndForwardStepThroughThePagesSeen) {
  HelpMgr::Help("");
  ASSERT_NE(viewer(), nullptr);
  EXPECT_FALSE(enabled("helpBack"));
  EXPECT_FALSE(enabled("helpForward"));
  // A followed link becomes a step of its own, which the second step back relies on.
  emit viewer()->findChild<QTextBrowser*>("helpPage")->anchorClicked(QUrl("page:Sub6"));
  HelpMgr::Help("Sub7");
  EXPECT_TRUE(page().contains("Makes it larger."));

  press("helpBack");
  EXPECT_TRUE(page().contains("Turns a sub-picture."));
  press("helpBack");
  EXPECT_TRUE(page().contains("Test contents"));
  EXPECT_FALSE(enabled("helpBack"));
  press("helpForward");
  EXPECT_TRUE(page().contains("Turns a sub-picture."));
  EXPECT_TRUE(viewer()->windowTitle().endsWith("orient: direction"));

  // A new page from the middle of the way ends the way forward.
  press("helpContents");
  EXPECT_TRUE(page().contains("Test contents"));
  EXPECT_FALSE(enabled("helpForward"));
  // Leads to Sub6, the page left by the Contents button, because the new page was added after it.
  press("helpBack");
  EXPECT_TRUE(page().contains("Turns a sub-picture."));
}

// The canvas's help and the language's help are two files: the viewer's Back and its Find box
// belong to the file they were used in.
TEST_F(HelpViewerTest, AnotherHelpFileStartsWithoutTheOldBackStepsOrFindText) {
  std::ofstream("Other.hlp") << "@page contents Other contents\nElsewhere.\n";
  HelpMgr::Help("");
  HelpMgr::Help("Sub6");
  auto* find = viewer()->findChild<QLineEdit*>("helpFind");
  ASSERT_NE(find, nullptr);
  find->setText("scale");
  QTest::keyClick(find, Qt::Key_Return);
  ASSERT_TRUE(enabled("helpBack"));

  HelpMgr::SetFile("Other.hlp", false);
  HelpMgr::Help("");
  EXPECT_TRUE(page().contains("Elsewhere."));
  EXPECT_FALSE(enabled("helpBack"));
  EXPECT_EQ(find->text(), "");
  // The same file again keeps its way back.
  HelpMgr::Help("");
  EXPECT_TRUE(enabled("helpBack"));
}

TEST_F(HelpViewerTest, TheContentsAreAListAndAWordIsFoundByName) {
  HelpMgr::Help("");
  // One line a title, none run together.
  EXPECT_TRUE(page().contains("Turning\nSizing\nA wide table")) << page().toStdString();

  auto* find = viewer()->findChild<QLineEdit*>("helpFind");
  ASSERT_NE(find, nullptr);
  // "scale" is the word in the title of Sub7 and not its name, so this goes through the word
  // search and not the topic search.
  find->setText("scale");
  QTest::keyClick(find, Qt::Key_Return);
  EXPECT_TRUE(page().contains("Makes it larger."));
  EXPECT_TRUE(HelpMgr::lastShown().found);
  find->setText("nowhere");
  QTest::keyClick(find, Qt::Key_Return);
  // The wording differs from that for a missing topic: "no page about" a word, against "no page"
  // of a name.
  EXPECT_EQ(HelpMgr::lastShown().text, "The help file \"Test.hlp\" has no page about \"nowhere\".");

  press("helpIndex");
  EXPECT_TRUE(page().contains("orient\nscale")) << page().toStdString();
  // The two are SetFile from the fixture and the Help call above; the searches and the index
  // button add none.
  EXPECT_TRUE(HelpMgr::calls().size() == 2u)
      << "the viewer's own steps are not the program's calls";
}

TEST_F(HelpViewerTest, TheWindowFitsAWidePage) {
  HelpMgr::Help("wide");
  QTextBrowser* browser = viewer()->findChild<QTextBrowser*>("helpPage");
  // Lets pending layout and resize events run, since the sizes read below are final only after
  // them.
  QCoreApplication::processEvents();
  const QSize room = viewer()->screen()->availableSize();
  const qreal needed = browser->document()->idealWidth();
  // A condition of the test rather than a result: on a smaller screen a scroll bar would be
  // justified and the next check would mean nothing.
  ASSERT_LT(needed, room.width() * 0.9) << "the example fits on the screen";
  // A maximum of 0 means there is nowhere to scroll to.
  EXPECT_EQ(browser->horizontalScrollBar()->maximum(), 0) << "nothing of the example is cut off";
  EXPECT_LE(viewer()->width(), room.width());
  EXPECT_LE(viewer()->height(), room.height());
}

TEST_F(HelpViewerTest, TheWindowShrinksToAShortPageAfterAWideOne) {
  HelpMgr::Help("wide");
  QCoreApplication::processEvents();
  // A copy, taken before the same window is resized for the next page.
  const QSize wide = viewer()->size();
  HelpMgr::Help("Sub7");
  QCoreApplication::processEvents();
  // The width must really drop, while the height may stay the same because both pages are short.
  EXPECT_LT(viewer()->width(), wide.width());
  EXPECT_LE(viewer()->height(), wide.height());
}

// The key goes to the search line and then to the page text, as either can have the focus and
// handles keys itself. The second round also shows that a closed window is opened again by the
// next request.
TEST_F(HelpViewerTest, EscapeClosesTheWindowWhereverTheKeysAre) {
  for (const char* part : {"helpFind", "helpPage"}) {
    SCOPED_TRACE(part);
    HelpMgr::Help("");
    ASSERT_TRUE(viewer()->isVisible());
    QWidget* focused = viewer()->findChild<QWidget*>(part);
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_FALSE(viewer()->isVisible());
  }
}

// The search ignores case, but the mark covers the text as the page writes it, so "LARGER" selects
// "larger". The mark in "scale" is in the title, which is searched as well.
TEST_F(HelpViewerTest, FindMarksTheWordOnThePageItBrings) {
  struct Case {
    const char* word;
    std::string selected; // the first mark, as the page shows it
    int marks;
  };
  const Case cases[] = {
      {"scale", "scale", 1},
      {"LARGER", "larger", 1},
      {"sub", "sub", 1}, // the first part of "sub-picture"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    HelpMgr::Help("");
    auto* find = viewer()->findChild<QLineEdit*>("helpFind");
    find->setText(c.word);
    QTest::keyClick(find, Qt::Key_Return);
    auto* browser = viewer()->findChild<QTextBrowser*>("helpPage");
    // The cursor selects the first mark, while the extra selections hold all of them, so their
    // number is the number of matches.
    EXPECT_EQ(browser->textCursor().selectedText().toStdString(), c.selected);
    EXPECT_EQ(browser->extraSelections().size(), c.marks);
  }
  // A page reached otherwise shows no marks.
  press("helpContents");
  // The page before this one was found by a search, so its marks must have been cleared on the
  // way.
  EXPECT_TRUE(viewer()->findChild<QTextBrowser*>("helpPage")->extraSelections().isEmpty());
}

// Under a German locale the viewer speaks German: its buttons, and the line that says what is
// missing. What is recorded and written to the error stream stays in the program's own words,
// and so do the help file's pages.
TEST_F(HelpViewerTest, UnderAGermanLocaleTheViewerSpeaksGermanAndTheRecordStays) {
  ASSERT_TRUE(ProgramLanguage::install(QLocale(QLocale::German, QLocale::Germany)));
  struct Back {
    ~Back() { ProgramLanguage::uninstall(); }
  } back;
  for (QWidget* w : QApplication::topLevelWidgets()) delete w; // a viewer made in German
  HelpMgr::Help("Sub99");
  ASSERT_NE(viewer(), nullptr);
  EXPECT_TRUE(page().contains(QString::fromUtf8("Die Hilfedatei \u201eTest.hlp\u201c hat keine "
                                                "Seite \u201eSub99\u201c.")))
      << page().toStdString();
  EXPECT_EQ(HelpMgr::lastShown().text, "The help file \"Test.hlp\" has no page \"Sub99\".");
  EXPECT_EQ(viewer()->windowTitle(), "Test.hlp: Hilfe");
  EXPECT_EQ(viewer()->findChild<QPushButton*>("helpBack")->text(),
            QString::fromUtf8("Zur\u00fcck"));
  HelpMgr::Help("Sub6");
  EXPECT_TRUE(page().contains("Turns a sub-picture."));
}
