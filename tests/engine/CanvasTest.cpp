#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "tests/engine/EngineFixture.h"

#include <QMouseEvent>
#include <QPushButton>

#include <cstdlib>

namespace {

using Lines = std::vector<std::string>;

Lines seen;
Lines managerCalls;
KVIfc* hooked = nullptr;

void collect() {
  for (String line = hooked->ResponseQ(); line.length() > 0; line = hooked->ResponseQ())
    seen.push_back(line.text());
}

bool manager(bool open) {
  managerCalls.push_back(open ? "open" : "stop");
  return true;
}

// Pixels where one channel clearly dominates (antialiasing blends edges with the white).
int pixelsLike(const QImage& image, QColor colour) {
  auto dominant = [](const QColor& c) {
    const int r = c.red(), g = c.green(), b = c.blue();
    if (r + g + b < 150) return 'k';
    if (r > g + 60 && r > b + 60) return 'r';
    if (g > r + 60 && g > b + 60) return 'g';
    if (b > r + 60 && b > g + 60) return 'b';
    return '-';
  };
  const char wanted = dominant(colour);
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (dominant(image.pixelColor(x, y)) == wanted) ++count;
  return count;
}

void mouse(CanvasView& view, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, view.mapToGlobal(at), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &event);
}

class CanvasTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    seen.clear();
    managerCalls.clear();
    hooked = engine;
    engine->responseHook = collect;
    engine->managerHook = manager;
  }
};

} // namespace

TEST_F(CanvasTest, RendersThePictureItsFiguresTextsAndImages) {
  writeBitmap("Blue.bmp", 0, 0, 255);
  engine->LoadImageA("Blue.bmp");
  engine->Query("root link ring bar label pic;"
                "ring circle 40, colour red, render solid;"
                "bar figure -90j-90 90j-90, colour green;"
                "label text \"Kanvo\", pos 0j60;"
                "pic image \"Blue\", scale 10, pos -70j70;");
  CanvasWindow window(*engine->impl);
  window.view().resize(400, 400);
  const QImage plain = window.view().render(1);
  EXPECT_GT(pixelsLike(plain, QColor(220, 0, 0)), 100);
  EXPECT_GT(pixelsLike(plain, QColor(0, 170, 0)), 50);
  EXPECT_GT(pixelsLike(plain, QColor(0, 0, 0)), 10);        // the text
  EXPECT_GT(pixelsLike(plain, QColor(0, 0, 255)), 20 * 20); // 2 x 2 pixels at scale 10, 2 px/unit
  // At twice the pixel density the same picture has four times the pixels.
  const QImage sharp = window.view().render(2);
  EXPECT_EQ(sharp.width(), 800);
  EXPECT_GT(pixelsLike(sharp, QColor(0, 0, 255)), 3 * pixelsLike(plain, QColor(0, 0, 255)));
  // The export writes what was rendered.
  ASSERT_TRUE(window.exportPicture("picture.png"));
  EXPECT_FALSE(QImage("picture.png").isNull());
}

TEST_F(CanvasTest, ClicksDragsAndMenuButtonsBecomeResponses) {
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
  mouse(view, QEvent::MouseButtonPress, *onPick, Qt::LeftButton);
  mouse(view, QEvent::MouseButtonRelease, *onPick, Qt::NoButton);
  settle();
  EXPECT_EQ(seen, (Lines{"pick", "3j-4"}));

  seen.clear();
  const auto onKnob = view.pixelOn("knob");
  ASSERT_TRUE(onKnob.has_value());
  const double unit = view.mapping().scale * 20; // pixels per unit of the board
  mouse(view, QEvent::MouseButtonPress, *onKnob, Qt::LeftButton);
  mouse(view, QEvent::MouseMove, *onKnob + QPointF(unit, 0), Qt::LeftButton);
  mouse(view, QEvent::MouseButtonRelease, *onKnob + QPointF(unit, -2 * unit), Qt::NoButton);
  settle();
  EXPECT_EQ(seen, (Lines{"knob", "3j3"}));
  std::ostringstream saved;
  engine->Save(saved);
  EXPECT_NE(saved.str().find("knob pos 3j3;\n"), std::string::npos);

  seen.clear();
  const Vec2 empty = view.mapping().toPixel({80, 80});
  mouse(view, QEvent::MouseButtonPress, QPointF(empty.x, empty.y), Qt::LeftButton);
  mouse(view, QEvent::MouseButtonRelease, QPointF(empty.x, empty.y), Qt::NoButton);
  settle();
  EXPECT_EQ(seen, (Lines{"spot", "80j80"}));

  seen.clear();
  QPushButton* stop = window.menuButton("Stop");
  ASSERT_NE(stop, nullptr);
  stop->click();
  settle();
  EXPECT_EQ(seen, Lines{"Stop"});
}

TEST_F(CanvasTest, TheEventPlayerStopsAtAMalformedLineAndTheCanvasCloses) {
  std::ofstream("tour.events") << "respond a b\n"
                                  "key o\n"
                                  "menu Go\n"
                                  "click pick\n"
                                  "snapshot shots/one.png\n"
                                  "fly away\n"
                                  "respond never\n";
  engine->Query("root link pick; pick box 10j10, det on; k key \"o\"; m menu \"Go\";");
  setenv("KANVO_CANVAS_EVENTS", "tour.events", 1);
  testing::internal::CaptureStderr();
  engine->DoCanvas();
  const std::string errors = testing::internal::GetCapturedStderr();
  unsetenv("KANVO_CANVAS_EVENTS");
  EXPECT_EQ(seen, (Lines{"a", "b", "k", "o", "Go", "pick", "0j0"}));
  EXPECT_EQ(managerCalls, (Lines{"open", "stop"}));
  EXPECT_NE(errors.find("canvas events: line 6: unknown event 'fly'"), std::string::npos);
  EXPECT_FALSE(QImage("shots/one.png").isNull());
}
