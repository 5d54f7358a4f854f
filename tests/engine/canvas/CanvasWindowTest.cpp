/*
 * Drives a whole canvas window and checks what comes out of it, as pixels or as response lines.
 * Requests given to the engine with Query make the picture; mouse and key events sent to the view
 * or the buttons come back as responses, which the fixture's hook appends to seen. A step
 * therefore clears seen if earlier lines are in it, sends its input, calls settle() and then
 * compares. The drawing tests never show the window: they size the view and render it to an image.
 */
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/SessionLogDock.h"
#include "tests/engine/canvas/CanvasFixture.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

using CanvasWindowTest = CanvasFixture;

} // namespace

TEST_F(CanvasWindowTest, RendersThePictureItsFiguresTextsAndImages) {
  writeBitmap("Blue.bmp", 0, 0, 255);
  engine->LoadImageA("Blue.bmp");
  // The picture names the loaded image "Blue", without the extension of its file.
  engine->Query("root link ring bar label pic;"
                "ring circle 40, colour red, render solid;"
                "bar figure -90j-90 90j-90, colour green;"
                "label text \"Kanvo\", pos 0j60;"
                "pic image \"Blue\", scale 10, pos -70j70;");
  CanvasWindow window(*engine->impl);
  window.view().resize(400, 400);
  const QImage plain = window.view().render(1);
  // The colour is a sample, not an exact match: pixelsLike counts pixels whose red leads green and
  // blue by more than 60. The bounds are low, so small changes in antialiasing do not break the
  // test.
  EXPECT_GT(pixelsLike(plain, QColor(220, 0, 0)), 100);
  EXPECT_GT(pixelsLike(plain, QColor(0, 170, 0)), 50);
  EXPECT_GT(pixelsLike(plain, QColor(0, 0, 0)), 10);        // the text
  EXPECT_GT(pixelsLike(plain, QColor(0, 0, 255)), 20 * 20); // 2 x 2 pixels at scale 10, 2 px/unit
  // At twice the pixel density the same picture has four times the pixels.
  const QImage sharp = window.view().render(2);
  EXPECT_EQ(sharp.width(), 800);
  // Doubling the density doubles both sides, so about fourfold is expected; asking for more than
  // threefold leaves room for edge pixels.
  EXPECT_GT(pixelsLike(sharp, QColor(0, 0, 255)), 3 * pixelsLike(plain, QColor(0, 0, 255)));
  // The export writes what was rendered.
  ASSERT_EQ(window.exportPicture("picture.png").what(), "");
  EXPECT_FALSE(QImage("picture.png").isNull());
}

TEST_F(CanvasWindowTest, ClicksDragsAndMenuButtonsBecomeResponses) {
  engine->Query("root link board pick; board link knob, scale 20;"
                "knob drag on, det on, circle 0.5, pos 2j1;"
                "pick box 10j10, det on, pos -50j-50;"
                "spot locate 0;"
                "buttons menu \"Go\" \"Stop\";");
  CanvasWindow window(*engine->impl);
  window.resize(500, 560);
  window.show();
  CanvasView& view = window.view();

  const auto onPick = view.pixelOn("pick", Vec2{3, -4});
  ASSERT_TRUE(onPick.has_value());
  click(view, *onPick);
  settle();
  EXPECT_EQ(seen, (Lines{"pick", "3j-4"}));

  seen.clear();
  const auto onKnob = view.pixelOn("knob");
  ASSERT_TRUE(onKnob.has_value());
  const double unit = view.mapping().scale * 20; // pixels per unit of the board
  mouse(view, QEvent::MouseButtonPress, *onKnob, Qt::LeftButton);
  mouse(view, QEvent::MouseMove, *onKnob + QPointF(unit, 0), Qt::LeftButton);
  // Pixel rows grow downwards, so a negative y moves up. At 2 pixels per root unit a board unit is
  // 40 pixels: the release lies 40 right and 80 up, and 2j1 becomes 3j3.
  mouse(view, QEvent::MouseButtonRelease, *onKnob + QPointF(unit, -2 * unit), Qt::NoButton);
  settle();
  EXPECT_EQ(seen, (Lines{"knob", "3j3"}));
  std::ostringstream saved;
  engine->Save(saved);
  // The drag must also have moved the knob in the engine's own picture, not just been reported.
  EXPECT_NE(saved.str().find("knob pos 3j3;\n"), std::string::npos);

  seen.clear();
  // A point clear of both drawings: pick lies about -50j-50, and the knob, now at 3j3 on a board
  // of scale 20, about 60j60. The click then goes to the locator, which answers in root
  // coordinates.
  const Vec2 empty = view.mapping().toPixel({80, 80});
  click(view, QPointF(empty.x, empty.y));
  settle();
  EXPECT_EQ(seen, (Lines{"spot", "80j80"}));

  seen.clear();
  QPushButton* stop = window.menuButton("Stop");
  ASSERT_NE(stop, nullptr);
  stop->click();
  settle();
  EXPECT_EQ(seen, Lines{"Stop"});
}

TEST_F(CanvasWindowTest, TheShippedSplineScriptDrawsTheFrameItsCaptionNames) {
  std::ifstream script(std::string(KANVO_SOURCE_DIR) + "/demo/splineApp.kvs");
  ASSERT_TRUE(script.good());
  std::string line;
  // Read and dropped, so that the header is not sent to the engine as a request.
  std::getline(script, line); // the header
  while (std::getline(script, line)) engine->Query(line.c_str());
  CanvasWindow window(*engine->impl);
  window.view().resize(400, 400);
  const QImage picture = window.view().render(1);
  // The frame "pick" is 90 x 60 units each side of (0, 20): at two pixels a unit its left edge
  // runs down the column x = 20 from y = 40 to y = 280.
  int drawn = 0;
  // The rows stop 20 pixels short of both corners, so the top and bottom edges add nothing. The
  // five columns about x = 20 allow for line width and rounding.
  for (int y = 60; y <= 260; ++y)
    for (int x = 18; x <= 22; ++x) drawn += qGray(picture.pixel(x, y)) < 200;
  EXPECT_GT(drawn, 20);
}

TEST_F(CanvasWindowTest, EscapeInTheLogFilterOrAClickOnThePictureGivesThePictureItsKeys) {
  engine->Query("root link pad; pad box 40j40, det on, key \"s\";");
  CanvasWindow window(*engine->impl);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* filter = window.sessionLog().findChild<QLineEdit*>();
  ASSERT_NE(filter, nullptr);
  // Types into whichever widget has the focus, not into the view directly; if the focus had stayed
  // in the filter, the letter would land there and seen would stay empty.
  const auto typeS = [&] {
    seen.clear();
    QTest::keyClick(QApplication::focusWidget(), 's');
    settle();
  };

  struct Way {
    const char* name;
    std::function<void()> leave; // what the person does after typing in the filter
  };
  const Way ways[] = {
      {"Escape", [&] { QTest::keyClick(filter, Qt::Key_Escape); }},
      {"a click on the picture",
       [&] { QTest::mouseClick(&window.view(), Qt::LeftButton, {}, QPoint(5, 5)); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    QTest::mouseClick(filter, Qt::LeftButton);
    QTest::keyClicks(filter, "pad");
    // Leaving the filter proves nothing unless the focus was in it first.
    ASSERT_EQ(QApplication::focusWidget(), filter);
    way.leave();
    EXPECT_EQ(QApplication::focusWidget(), &window.view());
    typeS();
    EXPECT_EQ(seen, (Lines{"pad", "s"}));
    EXPECT_EQ(filter->text().toStdString(), "pad");
    // Without this the next way would add its "pad" to the old text and the comparison above would
    // fail.
    filter->clear();
  }
}

TEST_F(CanvasWindowTest, TabGoesFromThePictureThroughItsMenuButtons) {
  engine->Query("buttons menu \"Go\" \"Stop\";");
  CanvasWindow window(*engine->impl);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.view().setFocus();
  std::vector<std::string> reached;
  for (int press = 0; press < 2; ++press) {
    // Each press goes to the widget focused at that moment, so two presses walk from the picture
    // to "Go" and on to "Stop", where the Space below finds the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    reached.push_back(button != nullptr ? button->text().toStdString() : "not a button");
  }
  EXPECT_EQ(reached, (Lines{"Go", "Stop"}));
  // Space presses the button that has the focus, as a click does.
  seen.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  settle();
  EXPECT_EQ(seen, Lines{"Stop"});
  // A click on a button leaves the keys with the picture.
  window.view().setFocus();
  // Unlike Tab, the mouse must not move the focus to the button, or the next key would miss the
  // picture.
  QTest::mouseClick(window.menuButton("Go"), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), &window.view());
}
