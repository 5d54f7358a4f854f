/*
 * Runs the program's InitInstance with the recorder in the engine's place and checks what start-up
 * prepares, logs and leaves behind. The start-up tests give start() a lambda that plays the canvas
 * loop: it runs inside DoCanvas, while the engine, its hooks and the administrator exist, and
 * finishes with managerHook(false), after which theAdmin is null. What the lambda sees there is
 * compared on the spot or copied out for checks after InitInstance has returned.
 */
#include "manager/RunKanvoApp.h"

#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "manager/ResourceIds.h"
#include "platform/help/HelpMgr.h"
#include "platform/recorder/Recorder.h"
#include "tests/manager/ManagerTestSupport.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

using Lines = std::vector<std::string>;

// Start-up runs the program's InitInstance against the recording engine; the test plays the
// canvas loop inside DoCanvas.
class StartUpTest : public ::testing::Test {
protected:
  void SetUp() override {
    Recorder::reset();
    HelpMgr::resetCalls();
    freshAdministrator();
  }
  void TearDown() override { Recorder::reset(); }

  /// Runs InitInstance with \p canvas as the canvas loop; returns its result.
  BOOL start(std::function<void(KVIfc&)> canvas) {
    // The canvas function has to be in place first, because InitInstance calls DoCanvas before it
    // returns.
    Recorder::onDoCanvas(std::move(canvas));
    return AfxGetApp()->InitInstance();
  }
};

TEST_F(StartUpTest, StartsWithNoApplicationAndHandsControlToTheCanvas) {
  Lines beforeCanvas;
  const BOOL result = start([&](KVIfc& engine) {
    // The calls are copied before anything else happens in the canvas, so the list ends with
    // DoCanvas.
    beforeCanvas = Recorder::calls();
    EXPECT_EQ(engine.responseHook, &onResponses);
    EXPECT_EQ(engine.managerHook, &onManager);
    EXPECT_EQ(theAdmin->engine, &engine);
    EXPECT_EQ(theAdmin->currentAppl, nullptr);
    engine.managerHook(false);
  });
  // In MFC a FALSE from InitInstance ends the program without entering the message loop. The
  // canvas loop has already been the whole run.
  EXPECT_EQ(result, FALSE);
  EXPECT_EQ(beforeCanvas,
            (Lines{"Log RunKanvo client created", "Log Client admininistrator initiated",
                   "Log RunKanvo main has inited Apps", "Clear", "SetTitle untitled",
                   "Log Client application begins: untitled", "DoCanvas"}));
  EXPECT_EQ(Recorder::engine(), nullptr); // deleted after the canvas loop
  EXPECT_STREQ(AfxGetApp()->m_pszRegistryKey, settingsRegistryKey);
}

TEST_F(StartUpTest, TheLogTellsHowTheRunWent) {
  enum Run { OnlyCloseTheCanvas, CloseTheManagerFirst, CloseTheCanvasWithTheManagerOpen };
  struct Case {
    Run run;
    const char* log;
  };
  // "Manager now stopped" is logged when the dialog is closed by itself. If the canvas ends with
  // the dialog still open, the log reads as if the manager had never been opened.
  const Case cases[] = {
      {OnlyCloseTheCanvas,
       "\n------- Application begins: untitled\nApplication administrator now destroyed\n"},
      {CloseTheManagerFirst, "\n------- Application begins: untitled\nManager now stopped\n"
                             "Application administrator now destroyed\n"},
      {CloseTheCanvasWithTheManagerOpen,
       "\n------- Application begins: untitled\nApplication administrator now destroyed\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    // Each run ends with theAdmin null, so each row needs a new administrator. The log view is
    // made after this call, which keeps out whatever deleting the administrator from SetUp writes.
    freshAdministrator();
    LogTail log;
    start([&](KVIfc& engine) {
      if (c.run != OnlyCloseTheCanvas) {
        EXPECT_TRUE(engine.managerHook(true));
        QWidget* dialog = visibleDialog();
        // A failed ASSERT returns from this lambda alone; the checks after start() still run.
        ASSERT_NE(dialog, nullptr);
        if (c.run == CloseTheManagerFirst) clickButton(dialog, IDCANCEL);
      }
      engine.managerHook(false);
    });
    EXPECT_EQ(log.text(), c.log);
    EXPECT_EQ(theAdmin, nullptr);
    EXPECT_TRUE(visibleDialogs().isEmpty());
  }
}

TEST_F(StartUpTest, WithoutApplicationsTheCanvasStillGetsAClientManager) {
  delete theAdmin;
  // delete leaves the old address in the pointer. It must be null for InitInstance to see that
  // there is no administrator and make one.
  theAdmin = nullptr;
  Lines entries;
  start([&](KVIfc& engine) {
    ASSERT_NE(theAdmin, nullptr);
    EXPECT_EQ(engine.managerHook, &onManager);
    engine.managerHook(true);
    QWidget* dialog = visibleDialog();
    ASSERT_NE(dialog, nullptr);
    QComboBox* box = comboBox(dialog, IDC_APPLICATION);
    for (int i = 0; i < box->count(); ++i) entries.push_back(box->itemText(i).toStdString());
    engine.managerHook(false);
  });
  EXPECT_EQ(entries, Lines{"none"});
  EXPECT_EQ(theAdmin, nullptr);
}

TEST_F(StartUpTest, TheHelpCommandReachesTheFrameworksHelp) {
  CWinApp* app = AfxGetApp();
  // The handler is looked up first to prove that the command goes to CWinApp::OnHelp itself; the
  // dispatch then proves that it arrives at the help viewer.
  const AFX_MSGMAP_ENTRY* entry = app->findHandler(AfxEvent::Command, ID_HELP);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->handler, static_cast<AFX_PMSG>(&CWinApp::OnHelp));
  EXPECT_TRUE(app->dispatch(AfxEvent::Command, ID_HELP));
  EXPECT_FALSE(HelpMgr::calls().empty());
}

} // namespace
