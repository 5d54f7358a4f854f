#include "platform/help/HelpMgr.h"
#include "platform/help/HelpViewer.h"
#include "tests/support/ScratchDirectory.h"

#include <QApplication>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Runs in a folder of its own that holds one help file, with the viewer off.
class HelpMgrTest : public testing::Test {
protected:
  void SetUp() override {
    start = fs::current_path();
    scratch.emplace("help", ScratchDirectory::Enter::yes);
    folder = scratch->path();
    std::ofstream("Test.hlp") << "@page contents Test contents\nWelcome.\n"
                                 "@page Sub6 orient\nTurns a sub-picture.\n";
    HelpMgr::setViewerEnabled(false);
    HelpMgr::resetCalls();
  }
  void TearDown() override { scratch.reset(); }
  std::optional<ScratchDirectory> scratch;
  fs::path start, folder;
};

} // namespace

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

TEST_F(HelpMgrTest, PagesOrMessagesSayingWhatIsMissing) {
  struct Row {
    const char* file;
    const char* topic;
    bool found;
    const char* title;
    const char* text;
  };
  const Row rows[] = {
      {"Test.hlp", "Sub6", true, "orient", "Turns a sub-picture."},
      {"Test.hlp", "", true, "Test contents", "Welcome."},
      {"Test.hlp", "Sub99", false, "Help", "The help file \"Test.hlp\" has no page \"Sub99\"."},
      {"Missing.hlp", "Sub6", false, "Help",
       "The help file \"Missing.hlp\" was not found in the working directory."},
      {"", "Sub6", false, "Help", "No help file has been chosen."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    HelpMgr::SetFile(row.file, false);
    HelpMgr::Help(row.topic);
    const HelpView& shown = HelpMgr::lastShown();
    EXPECT_EQ(shown.found, row.found) << row.file << " " << row.topic;
    EXPECT_EQ(shown.title, row.title) << row.file << " " << row.topic;
    EXPECT_EQ(shown.text, row.text) << row.file << " " << row.topic;
    EXPECT_EQ(shown.topic, row.topic);
  }
}

TEST_F(HelpMgrTest, FileOfTheStartFolderIsFoundAfterTheWorkingDirectoryMoves) {
  // A file dialog leaves the chosen folder current; a help file beside which the program
  // started must not get lost. The tests started in `start`.
  const fs::path besideStart = start / ("KanvoStart_" + std::to_string(::getpid()) + ".hlp");
  std::ofstream(besideStart) << "@page contents Start\nFound.\n";
  HelpMgr::SetFile(besideStart.filename().string().c_str(), false);
  HelpMgr::Help("");
  const HelpView shown = HelpMgr::lastShown();
  fs::remove(besideStart);
  EXPECT_TRUE(shown.found);
  EXPECT_EQ(shown.text, "Found.");

  // The working directory comes first.
  std::ofstream(folder / besideStart.filename()) << "@page contents Here\nHere.\n";
  std::ofstream(besideStart) << "@page contents Start\nFound.\n";
  HelpMgr::Help("");
  fs::remove(besideStart);
  EXPECT_EQ(HelpMgr::lastShown().text, "Here.");
}

TEST_F(HelpMgrTest, ViewerIsOneWindowReusedAndFollowsLinks) {
  int argc = 1;
  char name[] = "help_tests";
  char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::ofstream("Test.hlp", std::ios::app)
      << "@page linked Linked\nSee [[Sub6|the orient page]].\n";
  HelpMgr::setViewerEnabled(true);
  HelpMgr::SetFile("Test.hlp", false);

  const auto viewers = [] {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "helpViewer" && w->isVisible()) ++count;
    return count;
  };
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
  HelpMgr::resetCalls();
  emit page()->anchorClicked(QUrl("page:Sub6"));
  EXPECT_TRUE(page()->toPlainText().contains("Turns a sub-picture."));
  EXPECT_TRUE(HelpMgr::calls().empty()) << "following a link is the viewer's own affair";

  HelpMgr::setViewerEnabled(false);
  for (QWidget* w : QApplication::topLevelWidgets()) delete w;
}
