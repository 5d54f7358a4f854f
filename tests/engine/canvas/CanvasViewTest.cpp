#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/ImageStore.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/PictureRenderer.h"
#include "platform/engine/model/PointReader.h"
#include "tests/engine/canvas/CanvasFixture.h"
#include "tests/support/FileText.h"

#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QStatusBar>
#include <QWheelEvent>

#include <algorithm>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

using CanvasViewTest = CanvasFixture;

// The regions the canvas repainted, in its own pixels, from when it is made.
class RepaintLog : public QObject {
public:
  explicit RepaintLog(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      regions.push_back(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
  std::vector<QRegion> regions;
};

// What the window shows now, as it stands in its backing store: what a person sees, with no
// paint of its own.
QImage onScreen(QWidget& widget) {
  QWidget& window = *widget.window();
  const QPoint at = widget.mapTo(&window, QPoint(0, 0));
  return window.screen()
      ->grabWindow(window.winId(), at.x(), at.y(), widget.width(), widget.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The picture as it is now drawn on a blank canvas of the view's size from a scene built
// anew, beside anything the view keeps.
QImage drawnAfresh(CanvasView& view, const KVIfc::Impl& engine) {
  QImage image(view.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  const ImageStore& images = engine.images();
  const Scene scene = Scene::build(
      engine.picture(), [&images](const std::string& name) { return images.size(name); });
  PictureRenderer::paint(painter, scene, images, view.mapping());
  return image;
}

// Pixels whose colours differ by more than \p level in some channel.
int pixelsApart(const QImage& a, const QImage& b, int level) {
  int count = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      count += std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                         std::abs(p.blue() - q.blue())}) > level
                   ? 1
                   : 0;
    }
  return count;
}

} // namespace

TEST_F(CanvasViewTest, ClicksDragsAndTheLocatorMapToThePictureAtEveryZoomAndPan) {
  engine->Query("root link board pick; board link knob, scale 20;"
                "knob drag on, det on, circle 0.5, pos 2j1;"
                "pick box 10j10, det on, pos -50j-50;"
                "spot locate 0;");
  CanvasWindow window(*engine->impl);
  window.resize(500, 560);
  window.show();
  CanvasView& view = window.view();
  struct Case {
    const char* name;
    int zoomSteps;
    double panX, panY;
  };
  const Case cases[] = {
      {"first view", 0, 0, 0},
      {"zoomed in", 2, 0, 0},
      {"zoomed in and panned", 3, -60, 45},
      {"zoomed out and panned", -2, 30, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.resetView();
    for (int i = 0; i < c.zoomSteps; ++i) view.zoomIn();
    for (int i = 0; i < -c.zoomSteps; ++i) view.zoomOut();
    view.panBy(c.panX, c.panY);

    seen.clear();
    const auto onPick = view.pixelOn("pick", Vec2{3, -4});
    ASSERT_TRUE(onPick.has_value());
    click(view, *onPick);
    settle();
    EXPECT_EQ(seen, (Lines{"pick", "3j-4"}));

    // A drag by one board unit right and two up, whatever the zoom.
    seen.clear();
    engine->Query("knob pos 2j1;");
    const auto onKnob = view.pixelOn("knob");
    ASSERT_TRUE(onKnob.has_value());
    const double unit = view.mapping().scale * 20;
    mouse(view, QEvent::MouseButtonPress, *onKnob, Qt::LeftButton);
    mouse(view, QEvent::MouseMove, *onKnob + QPointF(unit / 2, 0), Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, *onKnob + QPointF(unit, -2 * unit), Qt::NoButton);
    settle();
    EXPECT_EQ(seen, (Lines{"knob", "3j3"}));

    seen.clear();
    const Vec2 empty = view.mapping().toPixel({80, 70});
    click(view, QPointF(empty.x, empty.y));
    settle();
    EXPECT_EQ(seen, (Lines{"spot", "80j70"}));
  }
}

TEST_F(CanvasViewTest, ResetGivesBackTheFirstViewPixelForPixel) {
  engine->Query("root link ring bar; ring circle 40, colour red; bar box 20j5, pos 30j-60;");
  CanvasWindow window(*engine->impl);
  window.view().resize(400, 300);
  const QImage first = window.view().render(1);
  window.view().zoomIn();
  window.view().zoomIn();
  window.view().panBy(25, -40);
  engine->impl->applyStepsAtOnce(true);
  engine->Post(VX{15, -10}, 0);
  const QImage moved = window.view().render(1);
  EXPECT_NE(moved, first);
  window.view().resetView();
  EXPECT_TRUE(window.view().atFirstView());
  EXPECT_EQ(engine->impl->viewOffsetX(), 0);
  EXPECT_EQ(window.view().render(1), first);

  // Fitting makes the small picture larger, and the reset still undoes it exactly.
  engine->Query("root link dot; dot circle 5, pos 10j10;");
  const QImage small = window.view().render(1);
  window.view().fitPicture();
  EXPECT_GT(pixelsLike(window.view().render(1), QColor(0, 0, 0)),
            5 * pixelsLike(small, QColor(0, 0, 0)));
  window.view().resetView();
  EXPECT_EQ(window.view().render(1), small);
}

TEST_F(CanvasViewTest, TheWheelZoomsAboutTheMouseAndTheMiddleButtonPans) {
  CanvasWindow window(*engine->impl);
  window.resize(500, 560);
  window.show();
  CanvasView& view = window.view();
  const double firstScale = view.mapping().scale;
  const QPointF at(120, 90);
  const Vec2 under = view.mapping().toRoot({at.x(), at.y()});
  QWheelEvent notch(at, view.mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&view, &notch);
  EXPECT_NEAR(view.mapping().scale, firstScale * ViewTransform::step * ViewTransform::step, 1e-9);
  const Vec2 still = view.mapping().toPixel(under);
  EXPECT_NEAR(still.x, at.x(), 1e-9);
  EXPECT_NEAR(still.y, at.y(), 1e-9);

  // The picture follows a middle-button drag; the left button's drag is not a pan.
  const Vec2 before = view.mapping().toPixel({0, 0});
  auto send = [&view](QEvent::Type type, QPointF p, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
    QMouseEvent event(type, p, view.mapToGlobal(p), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
  };
  send(QEvent::MouseButtonPress, {200, 200}, Qt::MiddleButton, Qt::MiddleButton);
  send(QEvent::MouseMove, {230, 180}, Qt::NoButton, Qt::MiddleButton);
  send(QEvent::MouseMove, {250, 170}, Qt::NoButton, Qt::MiddleButton);
  send(QEvent::MouseButtonRelease, {250, 170}, Qt::MiddleButton, Qt::NoButton);
  const Vec2 after = view.mapping().toPixel({0, 0});
  EXPECT_NEAR(after.x - before.x, 50, 1e-9);
  EXPECT_NEAR(after.y - before.y, -30, 1e-9);
  send(QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, {260, 260}, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {260, 260}, Qt::LeftButton, Qt::NoButton);
  EXPECT_NEAR(view.mapping().toPixel({0, 0}).x, after.x, 1e-9);
}

// A drag repaints where the dragged drawing was and where it is, and nothing else; what the
// window then shows is the picture as a whole repaint would draw it.
TEST_F(CanvasViewTest, ADragRepaintsOnlyWhereTheDraggedDrawingWasAndIs) {
  std::string request = "root link";
  for (int i = 0; i < 400; ++i) request += " c" + std::to_string(i);
  request += " knob;";
  for (int i = 0; i < 400; ++i)
    request += "c" + std::to_string(i) + " circle 4, colour blue, pos " +
               std::to_string(10 * (i % 20) - 95) + "j" + std::to_string(10 * (i / 20) - 95) + ";";
  request += "knob link tag mark, drag on, pos 2j3;"
             "tag circle 6, colour red, render solid, state \"held by the mouse\";"
             "mark figure -5j-9 5j-9, style cross;";
  engine->Query(String(request.c_str()));
  CanvasWindow window(*engine->impl);
  window.resize(640, 700);
  window.show();
  settle();
  CanvasView& view = window.view();
  const auto at = view.pixelOn("tag");
  ASSERT_TRUE(at.has_value());
  RepaintLog repaints(view);
  mouse(view, QEvent::MouseButtonPress, *at, Qt::LeftButton);
  for (const QPointF step : {QPointF(30, 0), QPointF(60, -20), QPointF(90, 40)}) {
    SCOPED_TRACE(step.x());
    repaints.regions.clear();
    mouse(view, QEvent::MouseMove, *at + step, Qt::LeftButton);
    settle();
    ASSERT_EQ(repaints.regions.size(), 1u);
    const QRect painted = repaints.regions.front().boundingRect();
    // The red disc, 36 pixels across at 3 a unit, its label and its marks below it, where
    // they were and where they are.
    EXPECT_LT(painted.width() * painted.height(), view.width() * view.height() / 8);
    EXPECT_EQ(pixelsApart(onScreen(view), drawnAfresh(view, *engine->impl), 0), 0);
  }
  mouse(view, QEvent::MouseButtonRelease, *at + QPointF(90, 40), Qt::NoButton);
  settle();
  EXPECT_EQ(pixelsApart(onScreen(view), drawnAfresh(view, *engine->impl), 0), 0);
  const double unit = view.mapping().scale;
  EXPECT_EQ(seen, (Lines{"knob", PointReader::text(2 + 90 / unit, 3 - 40 / unit)}));
}

// Panning keeps the pixels that stay in view: each step of a middle-button drag paints only the
// strip that comes into view, and the window then shows what a whole repaint would draw.
TEST_F(CanvasViewTest, APanPaintsOnlyWhatComesIntoView) {
  std::string request = "root link";
  for (int i = 0; i < 400; ++i) request += " c" + std::to_string(i);
  request += ";";
  for (int i = 0; i < 400; ++i)
    request += "c" + std::to_string(i) + " circle 4, colour blue, text \"" + std::to_string(i) +
               "\", pos " + std::to_string(10 * (i % 20) - 95) + "j" +
               std::to_string(10 * (i / 20) - 95) + ";";
  engine->Query(String(request.c_str()));
  CanvasWindow window(*engine->impl);
  window.resize(640, 700);
  window.show();
  settle();
  CanvasView& view = window.view();
  auto send = [&view](QEvent::Type type, QPointF p, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
    QMouseEvent event(type, p, view.mapToGlobal(p), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
  };
  RepaintLog repaints(view);
  QPointF at(300, 300);
  send(QEvent::MouseButtonPress, at, Qt::MiddleButton, Qt::MiddleButton);
  for (const QPointF step : {QPointF(12, 0), QPointF(0, -9), QPointF(-20, 14)}) {
    SCOPED_TRACE(std::to_string(step.x()) + ", " + std::to_string(step.y()));
    repaints.regions.clear();
    at += step;
    send(QEvent::MouseMove, at, Qt::NoButton, Qt::MiddleButton);
    settle();
    ASSERT_EQ(repaints.regions.size(), 1u);
    long area = 0;
    for (const QRect& part : repaints.regions.front()) area += long(part.width()) * part.height();
    EXPECT_LE(area, long(view.width()) * view.height() / 10);
    EXPECT_GT(area, 0);
    EXPECT_EQ(pixelsApart(onScreen(view), drawnAfresh(view, *engine->impl), 0), 0);
  }
  send(QEvent::MouseButtonRelease, at, Qt::MiddleButton, Qt::NoButton);
}

// A dragged text, accents and descenders included, leaves nothing of itself behind however its
// edges fall on the pixels, and only the area about it is repainted.
TEST_F(CanvasViewTest, ADraggedTextLeavesNoTrace) {
  engine->Query("root link label; label text \"ÅÉ Wygjq| {[(Ah)]} ÿ\", drag on, pos 0.3j0.7;");
  ASSERT_EQ(results(), Lines{});
  CanvasWindow window(*engine->impl);
  window.resize(640, 700);
  window.show();
  settle();
  CanvasView& view = window.view();
  const auto at = view.pixelOn("label");
  ASSERT_TRUE(at.has_value());
  RepaintLog repaints(view);
  mouse(view, QEvent::MouseButtonPress, *at, Qt::LeftButton);
  for (int step = 1; step <= 12; ++step) {
    SCOPED_TRACE(step);
    repaints.regions.clear();
    mouse(view, QEvent::MouseMove, *at + QPointF(7.3 * step, 5.6 * step), Qt::LeftButton);
    settle();
    ASSERT_EQ(repaints.regions.size(), 1u);
    const QRect painted = repaints.regions.front().boundingRect();
    EXPECT_LT(painted.width() * painted.height(), view.width() * view.height() / 8)
        << painted.width() << "x" << painted.height();
    EXPECT_EQ(pixelsApart(onScreen(view), drawnAfresh(view, *engine->impl), 0), 0);
  }
  mouse(view, QEvent::MouseButtonRelease, *at + QPointF(7.3 * 12, 5.6 * 12), Qt::NoButton);
}

// Far more drawings than the scene once held are all drawn and answer clicks, the front-most
// ones among them.
TEST_F(CanvasViewTest, TheFrontMostOfTwentyFiveThousandDrawingsIsDrawnAndClicked) {
  constexpr int count = 25000;
  std::string links = "root link", parts;
  for (int i = 0; i < count; ++i) {
    links += " c" + std::to_string(i);
    parts += "c" + std::to_string(i) + " box 1, colour blue, pos " +
             std::to_string(4 * (i % 50) - 98) + "j" + std::to_string(4 * ((i / 50) % 50) - 98) +
             ";";
  }
  parts += "c" + std::to_string(count - 1) + " colour red, render solid, det on;";
  engine->Query(String((links + ";" + parts).c_str()));
  CanvasWindow window(*engine->impl);
  window.resize(640, 700);
  window.show();
  settle();
  CanvasView& view = window.view();
  // The last box lies over two others at its place, and only it is red.
  const auto last = view.pixelOn("c" + std::to_string(count - 1), Vec2{0, 0});
  ASSERT_TRUE(last.has_value());
  const QColor shown = onScreen(view).pixelColor(last->toPoint());
  EXPECT_GT(shown.red(), shown.blue() + 60) << shown.name().toStdString();
  click(view, *last);
  settle();
  EXPECT_EQ(seen, (Lines{"c" + std::to_string(count - 1), "0j0"}));
  EXPECT_EQ(readFile("engine_log.txt"), "");
}

// A picture whose links fan out without end is drawn up to the scene's budget, and the
// canvas and the engine log say that the rest is left out.
TEST_F(CanvasViewTest, APictureBeyondTheBudgetSaysSoOnTheCanvasAndInTheLog) {
  std::string fan = "root link f0;";
  for (int i = 0; i < 12; ++i) {
    const std::string level = std::to_string(i), next = "f" + std::to_string(i + 1);
    fan += "f" + level + " link a" + level + " b" + level + " c" + level + " d" + level + ";";
    for (const char* branch : {"a", "b", "c", "d"}) fan += branch + level + " link " + next + ";";
  }
  engine->Query(String(fan.c_str()));
  CanvasWindow window(*engine->impl);
  window.resize(640, 700);
  RepaintLog repaints(window.view());
  window.show();
  settle();
  const std::string notice =
      "Only the first 500000 drawings of the picture are shown: its links reach more.";
  EXPECT_EQ(readFile("engine_log.txt"), notice + "\n");
  // The notice goes to the log and the status bar without painting the picture once more; so
  // does any line of the log.
  EXPECT_EQ(repaints.regions.size(), 1u);
  engine->Log(String("Another line for the log"));
  settle();
  EXPECT_EQ(repaints.regions.size(), 1u);
  const QList<QLabel*> labels = window.statusBar()->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
    return label->isVisible() && label->text() == "Another line for the log";
  }));
  // Nothing of the picture itself is drawn, so the ink at the top is the notice's.
  const QImage shown = onScreen(window.view());
  QImage blank(shown.width(), 40, QImage::Format_RGB32);
  blank.fill(Qt::white);
  EXPECT_GT(pixelsApart(shown.copy(0, 0, shown.width(), 40), blank, 100), 50);
  EXPECT_EQ(pixelsApart(shown.copy(0, 100, shown.width(), 40), blank, 0), 0);
}
