#include "driver/ManagerDriver.h"

#include "platform/engine/canvas/CanvasMenus.h"
#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/services/ProgramSeam.h"
#include "tests/engine/canvas/EngineFixture.h"
#include "tests/support/FileText.h"

#include <QAction>
#include <QTest>

using namespace kanvo;

namespace {

using ManagerDriverTest = EngineFixture;

// The program's commands go back to none however a test ends.
struct InstalledCommands {
  InstalledCommands() = default;
  InstalledCommands(const InstalledCommands&) = delete;
  InstalledCommands& operator=(const InstalledCommands&) = delete;
  ~InstalledCommands() { programSeam() = ProgramSeam(); }
};

} // namespace

// A recording starts with the current application's entry as the program counts it (not
// found by its title, which two entries may share) and holds a "reload" where the person
// reloaded the modules.
TEST_F(ManagerDriverTest, ARecordingStartsAtTheProgramsEntryAndHoldsTheReload) {
  const InstalledCommands installed;
  int reloads = 0;
  programSeam().reloadModules = [&reloads] { ++reloads; };
  programSeam().currentApplicationEntry = [] { return 7; };
  CanvasWindow window(*engine->impl);
  ManagerDriver driver(*engine->impl, window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  ASSERT_EQ(driver.startRecording("reload.events").what(), "");
  QTest::keyClick(&window.view(), Qt::Key_R, Qt::ControlModifier);
  ASSERT_EQ(driver.stopRecording().what(), "");
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(readFile("reload.events"), "select 7\nreload\n");
}
