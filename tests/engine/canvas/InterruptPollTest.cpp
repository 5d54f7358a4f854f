// The canvas while a method that runs long asks, through the interrupt seam, whether the person
// wants it stopped: what the windows show and let through meanwhile, and how they come back.
#include "core/InterruptSeam.h"
#include "platform/engine/canvas/CanvasMenus.h"
#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "tests/engine/canvas/CanvasFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <sstream>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

class InterruptPollTest : public CanvasFixture {
protected:
  void SetUp() override {
    CanvasFixture::SetUp();
    engine->Query("root link pad; pad box 40j40, det on, key \"s\"; buttons menu \"Go\";");
    window.emplace(*engine->impl);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    window->view().setFocus();
  }
  void TearDown() override {
    window.reset();
    CanvasFixture::TearDown();
  }

  /// Asks as a method that runs long asks.
  static bool asked() { return interruptSeam.askedToStop(); }
  [[nodiscard]] QAction& entry(const char* name) { return *window->menus().action(name); }
  /// A click on the pad, the key "s" on the picture and a press of the menu button "Go", as a
  /// person does them.
  void useThePicture() {
    CanvasView& view = window->view();
    const Vec2 pad = view.mapping().toPixel({0, 0});
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(int(pad.x), int(pad.y)));
    QTest::keyClick(&view, 's');
    QTest::mouseClick(window->menuButton("Go"), Qt::LeftButton);
  }
  /// Chooses \p name in the Canvas menu with the mouse: the menu's title in the menu bar, then
  /// the entry in the menu that opens.
  void choose(const char* name) {
    QMenuBar& bar = *window->menuBar();
    QAction* title = bar.actions().front();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(title).center());
    QMenu* menu = title->menu();
    ASSERT_TRUE(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(&entry(name)).center());
  }

  std::optional<CanvasWindow> window;
};

} // namespace

TEST_F(InterruptPollTest, WhileAMethodRunsTheWindowSaysSoAndLetsOnlyTheInterruptThrough) {
  EXPECT_FALSE(entry("interruptPython").isEnabled()) << "offered with nothing to interrupt";
  entry("fitPicture").setEnabled(false);

  EXPECT_FALSE(asked());
  EXPECT_EQ(window->statusBar()->currentMessage().toStdString(),
            "Python code is running. Press Esc to interrupt it.");
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
  for (const char* name : {"clientManager", "openScript", "close", "zoomIn", "sessionLog"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(entry(name).isEnabled());
  }
  EXPECT_TRUE(entry("interruptPython").isEnabled());

  // What the person does with the picture is let go of; the menus still open.
  useThePicture();
  QTest::keyClick(&window->view(), Qt::Key_M, Qt::ControlModifier);
  EXPECT_FALSE(asked());
  EXPECT_EQ(responses(), Lines{});
  EXPECT_EQ(managerCalls, Lines{});

  // Esc, and the menu's entry, each ask for the stop once.
  QTest::keyClick(&window->view(), Qt::Key_Escape);
  EXPECT_TRUE(asked());
  EXPECT_FALSE(asked());
  choose("interruptPython");
  EXPECT_TRUE(asked());
  EXPECT_FALSE(asked());

  interruptSeam.done();
  EXPECT_EQ(window->statusBar()->currentMessage().toStdString(), "");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(entry("clientManager").isEnabled());
  EXPECT_TRUE(entry("zoomIn").isEnabled());
  EXPECT_FALSE(entry("fitPicture").isEnabled()) << "greyed before, greyed after";
  EXPECT_FALSE(entry("interruptPython").isEnabled());
  useThePicture();
  const Lines after = responses();
  ASSERT_EQ(after.size(), 5U) << "the click responds with the pad and the point";
  EXPECT_EQ((Lines{after[0], after[2], after[3], after[4]}), (Lines{"pad", "pad", "s", "Go"}));
}

// A message box the method opens while the window says it runs (a script it could not read)
// is answered as any other.
TEST_F(InterruptPollTest, AMessageBoxTheMethodOpensIsAnsweredAsEver) {
  EXPECT_FALSE(asked());
  QMessageBox box(QMessageBox::Warning, "Kanvo", "The script could not be read.", QMessageBox::Ok,
                  &*window);
  box.setWindowModality(Qt::ApplicationModal);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
  EXPECT_FALSE(box.isVisible()) << "the click on OK was let go of";
  interruptSeam.done();
}

// The requests queued while the method runs, and the hook calls they lead to, wait for it to
// be done, as if it had been quick.
TEST_F(InterruptPollTest, TheEnginesPostedWorkWaitsUntilTheMethodIsDone) {
  const auto saved = [this] {
    std::ostringstream picture;
    engine->Save(picture);
    return picture.str();
  };
  EXPECT_FALSE(asked());
  engine->RequestQ("late box 5j5;");
  EXPECT_FALSE(asked());
  settle();
  EXPECT_EQ(saved().find("late"), std::string::npos) << "ran while the method runs";
  interruptSeam.done();
  settle();
  EXPECT_NE(saved().find("late box 5j5;"), std::string::npos);
}

// A close by the program itself (a signal that ends it) goes through, and from then on every
// ask says stop: the program is ending.
TEST_F(InterruptPollTest, TheProgramsOwnCloseStopsTheMethod) {
  EXPECT_FALSE(asked());
  window->close();
  EXPECT_TRUE(window->wasClosed());
  EXPECT_TRUE(asked());
  EXPECT_TRUE(asked());
  interruptSeam.done();
}

// The window gone, nobody answers: a method asks in vain and runs on.
TEST_F(InterruptPollTest, WithoutACanvasNothingAnswers) {
  window.reset();
  EXPECT_EQ(interruptSeam.askedToStop, nullptr);
  EXPECT_EQ(interruptSeam.done, nullptr);
}
