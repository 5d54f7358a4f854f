#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "manager/ManagerHooks.h"
#include "manager/ResourceIds.h"
#include "manager/RunKanvoDlg.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/help/HelpMgr.h"
#include "tests/support/DialogControls.h"
#include "tests/support/FileText.h"
#include "tests/support/PrivateWorkingDirectory.h"
#include "tests/support/ScratchDirectory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

int qtArgc = 1;
char qtName[] = "kanvo_program_tests";
char* qtArgv[] = {qtName, nullptr};

// The toolkit, the log and the manager's resources for the whole test program, in a working
// folder of its own (ctest runs the tests of this binary as parallel processes).
class ProgramEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    reopenEmpty(clientLog, "client_log.txt");
    application = new QApplication(qtArgc, qtArgv);
    ScriptedUi::setScripted(true);
    HelpMgr::setViewerEnabled(false);
    installClientManager();
  }
  void TearDown() override {
    delete application;
    application = nullptr;
    clientLog.close();
  }

private:
  QApplication* application = nullptr;
};

[[maybe_unused]] ::testing::Environment* const privateDirectory =
    ::testing::AddGlobalTestEnvironment(new PrivateWorkingDirectory("program_tests"));
[[maybe_unused]] ::testing::Environment* const program =
    ::testing::AddGlobalTestEnvironment(new ProgramEnvironment);

// The program's own pieces in one process, as start-up joins them: the reference engine, the
// five demonstration applications registered by their static objects, and the Client Manager
// opened by the manager hook. The canvas window itself is not shown; canvas input goes to the
// engine the way the canvas hands it on. Each test runs in a folder with the demonstration data.
class ProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    scratch.emplace(ScratchDirectory::labelForCurrentTest("program"), ScratchDirectory::Enter::yes);
    for (const char* file : {"myApp.kvs", "Cat3.bmp"})
      fs::copy_file(fs::path(KANVO_SOURCE_DIR) / "demo" / file, file);
    ScriptedUi::reset();
    ASSERT_NE(theAdmin, nullptr);
    engine = new KVIfc;
    theAdmin->attach(engine);
    theAdmin->selectAppl(-1);
    ASSERT_TRUE(engine->managerHook(true));
    dialog = visibleDialog();
    ASSERT_NE(dialog, nullptr);
    settle();
  }
  void TearDown() override {
    if (theAdmin != nullptr) theAdmin->selectAppl(-1);
    releaseClientManager();
    settle();
    delete engine;
    scratch.reset();
  }

  /// Lets the loop run what the engine posted: batches of requests and hook calls.
  void settle() const {
    for (int round = 0; round < 100; ++round) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      if (!engine->impl->busy()) break;
    }
  }
  /// A person chooses entry \p index of the application box; the loop settles.
  void chooseApplication(int index) {
    chooseEntry(comboBox(dialog, IDC_APPLICATION), index);
    settle();
  }
  /// Canvas input, as the canvas hands it to the engine; the loop settles.
  void canvasInput(const std::vector<std::string>& responses) {
    engine->impl->input(responses);
    settle();
  }
  /// The lines of list \p listId and the edit text as UTF-8, so that failures read plainly.
  Lines lines(int listId) const { return utf8(linesOf(listWidget(dialog, listId))); }
  std::string editText() const { return requestEdit(dialog)->toPlainText().toStdString(); }
  static Lines utf8(const QStringList& texts) {
    Lines converted;
    for (const QString& text : texts) converted.push_back(text.toStdString());
    return converted;
  }
  static int rowOf(const Lines& lines, const std::string& line) {
    const auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
  }

  std::optional<ScratchDirectory> scratch;
  KVIfc* engine = nullptr;
  QWidget* dialog = nullptr;
};

constexpr int myApp = 1; // entry of the application box

} // namespace

// The requests that myApp sends for a click run in a batch of their own after the pass; that
// batch leaves no line for the client, so the pass that saw the click stays on view.
TEST_F(ProgramTest, AClickOnTheArrowStaysShownAfterItsRequestsHaveRun) {
  chooseApplication(myApp);
  canvasInput({"oscar", "12j-5"});
  EXPECT_EQ(lines(IDC_RESPONSEQ), (Lines{"oscar", "12j-5"}));
  EXPECT_EQ(editText(), "pivot vis on;\n");
  EXPECT_EQ(lines(IDC_RESULT), Lines{"Pivot now shown"});
  // The request did run.
  EXPECT_EQ(queryResults("pivot vis"), "on");
}

TEST_F(ProgramTest, AFailedImageLoadIsShownInThePassRightAfterItAndNeverListedAsAnImage) {
  const std::string missing = (fs::current_path() / "missing.bmp").string();
  ScriptedUi::answerFiles({(fs::current_path() / "Cat3.bmp").string()});
  clickButton(dialog, IDC_LOADIMAGES);
  settle();
  ScriptedUi::answerFiles({missing});
  clickButton(dialog, IDC_LOADIMAGES);
  settle();
  EXPECT_EQ(lines(IDC_RESULT), Lines{"Error: cannot load image '" + missing + "'"});
  chooseEntry(comboBox(dialog, IDC_AVAILABLE), 6); // "Loaded images"
  EXPECT_EQ(lines(IDC_RESULT), Lines{"Cat3"});
}

TEST_F(ProgramTest, TheApplicationBoxFollowsTheCurrentApplicationAfterEveryPass) {
  QComboBox* box = comboBox(dialog, IDC_APPLICATION);
  chooseApplication(myApp);
  EXPECT_EQ(box->currentText().toStdString(), "myApp");
  // myApp's "Close" selects no application from inside the pass.
  canvasInput({"Close", "x"});
  ASSERT_EQ(theAdmin->currentAppl, nullptr);
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(box->currentText().toStdString(), "none");
  EXPECT_EQ(theAdmin->dialog->m_applIndex, 0);
  // Choosing myApp again is a change again.
  chooseApplication(myApp);
  ASSERT_NE(theAdmin->currentAppl, nullptr);
  EXPECT_STREQ(theAdmin->currentAppl->name.text(), "myApp");
}
