/*
 * Checks the canvas window's menus by looking actions up by entry text, comparing their shortcuts,
 * and sending simulated key presses to the view. Each test builds its windows on the fixture's
 * engine, and the key press tests show and activate theirs first. Help is counted through an
 * application object's message map, reload through a callback set in the shared program commands.
 */
#include "platform/engine/canvas/CanvasMenus.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/ProgramCommands.h"
#include "tests/engine/CanvasFixture.h"

#include <QAction>
#include <QKeySequence>
#include <QTest>

#include <vector>

using namespace kanvo;

namespace {

using CanvasMenusTest = CanvasFixture;

} // namespace

TEST_F(CanvasMenusTest, TheCanvasMenusShowEveryShortcut) {
  CanvasWindow window(*engine->impl);
  struct Case {
    const char* entry;
    std::vector<QKeySequence> keys;
  };
  const Case cases[] = {
      {"Client Manager", {QKeySequence("Ctrl+M")}},
      {"Request history", {QKeySequence("Ctrl+H")}},
      {"Export picture", {QKeySequence("Ctrl+E")}},
      {"Close", {QKeySequence("Ctrl+W"), QKeySequence("Ctrl+Q")}},
      {"Zoom in", {QKeySequence("Ctrl+="), QKeySequence("Ctrl++")}},
      {"Zoom out", {QKeySequence("Ctrl+-")}},
      {"Reset view", {QKeySequence("Ctrl+0")}},
      {"Pan left", {QKeySequence("Ctrl+Left")}},
      {"Pan down", {QKeySequence("Ctrl+Down")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    QAction* action = window.menus().action(c.entry);
    ASSERT_NE(action, nullptr);
    const QList<QKeySequence> keys = action->shortcuts();
    // The comparison includes order: for "Zoom in", Ctrl+= must come first, since Qt treats the
    // first key as the action's primary shortcut.
    EXPECT_EQ(std::vector<QKeySequence>(keys.begin(), keys.end()), c.keys);
    // An entry with more than one key names them all in its text.
    if (c.keys.size() > 1) {
      EXPECT_TRUE(action->text().contains(c.keys[1].toString(QKeySequence::NativeText)));
    }
  }
  ASSERT_NE(window.menus().action("Session log"), nullptr);
  EXPECT_TRUE(window.menus().action("Session log")->isCheckable());
}

namespace {

// An application object whose help command only counts.
class CountsHelp : public CWinApp {
public:
  int asked = 0;
  void onHelp() { ++asked; }
  DECLARE_MESSAGE_MAP()
};

// Routes ID_HELP to the counter, so asked rises only if the command goes through the message map.
BEGIN_MESSAGE_MAP(CountsHelp, CWinApp)
ON_COMMAND(ID_HELP, CountsHelp::onHelp)
END_MESSAGE_MAP()

} // namespace

TEST_F(CanvasMenusTest, F1InTheCanvasGivesTheApplicationsHelpCommand) {
  CountsHelp app;
  ASSERT_EQ(AfxGetApp(), &app);
  CanvasWindow window(*engine->impl);
  window.show();
  window.activateWindow();
  // Qt matches a window's shortcuts only while that window is active, so a key sent earlier could
  // go unanswered.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QAction* help = window.menus().action("Help");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
  QTest::keyClick(&window.view(), Qt::Key_F1);
  EXPECT_EQ(app.asked, 1);
  help->trigger();
  // One key press and one trigger make two, so neither path may run the command twice.
  EXPECT_EQ(app.asked, 2);
}

// The program's own reload: the canvas offers it only when the program has one, under Ctrl+R.
TEST_F(CanvasMenusTest, ReloadModulesIsOfferedOnlyWhenTheProgramHasIt) {
  {
    CanvasWindow without(*engine->impl);
    EXPECT_EQ(without.menus().action("Reload modules"), nullptr);
  }
  // The commands go back to none however the test ends.
  const struct Uninstall {
    ~Uninstall() { programCommands() = ProgramCommands(); }
  } uninstall;
  int reloads = 0;
  // The callback refers to the local reloads and would dangle if left installed after the test. As
  // uninstall is declared first, it is destroyed last, after the window that could still call the
  // callback.
  programCommands().reloadModules = [&reloads] { ++reloads; };
  CanvasWindow window(*engine->impl);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QAction* reload = window.menus().action("Reload modules");
  ASSERT_NE(reload, nullptr);
  EXPECT_EQ(reload->shortcut(), QKeySequence("Ctrl+R"));
  QTest::keyClick(&window.view(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(reloads, 1);
}
