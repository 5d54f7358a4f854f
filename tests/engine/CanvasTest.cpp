#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/MenuButtonRow.h"
#include "tests/engine/EngineFixture.h"

#include <QMouseEvent>
#include <QPushButton>

#include <cstdlib>
#include <sstream>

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

namespace {

// A menu statement of \p count items "m0", "m1", ...
std::string menuOf(int count) {
  std::ostringstream statement;
  statement << "buttons menu";
  for (int i = 0; i < count; ++i) statement << " \"m" << i << '"';
  statement << ';';
  return statement.str();
}

} // namespace

TEST_F(CanvasTest, TheButtonRowKeepsItsPlaceAndTheDrawingAreaStaysPut) {
  CanvasWindow window(*engine->impl);
  window.show();
  QCoreApplication::processEvents();
  const QRect drawing = window.view().geometry();
  struct Row {
    const char* name;
    const char* request;
  };
  const Row rows[] = {
      {"a menu comes", "buttons menu \"Go\" \"Stop\";"},
      {"another menu", "buttons menu \"Nopivot\" \"Pivot\" \"Animate\" \"trig\" \"Close\";"},
      {"the menu goes", "buttons erase;"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine->Query(row.request);
    window.refresh();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.menuButtons().isVisible());
    EXPECT_EQ(window.view().geometry(), drawing);
  }
}

TEST_F(CanvasTest, MenuButtonsWrapWithinTheWindowAndAnyItemCanBePressed) {
  CanvasWindow window(*engine->impl);
  window.resize(600, 660);
  window.show();
  struct Row {
    int items;
    int lines; // -1: more than the row shows at once
  };
  const Row rows[] = {{5, 1}, {12, 2}, {20000, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.items);
    engine->Query(menuOf(row.items).c_str());
    window.refresh();
    QCoreApplication::processEvents();
    MenuButtonRow& buttons = window.menuButtons();
    EXPECT_EQ(buttons.items().size(), static_cast<size_t>(row.items));
    if (row.lines > 0) {
      EXPECT_EQ(buttons.lineCount(), row.lines);
    } else {
      EXPECT_GT(buttons.lineCount(), MenuButtonRow::visibleLines);
    }
    EXPECT_EQ(window.width(), 600) << "the buttons never widen the window";
    EXPECT_LE(buttons.geometry().right(), window.width());
    EXPECT_LE(buttons.height(), window.height() / 4);
    // Every button in view lies within the row's width.
    for (QPushButton* shown : buttons.findChildren<QPushButton*>())
      if (shown->isVisible()) {
        EXPECT_LE(shown->geometry().right(), buttons.viewport()->width());
      }
    // Only the lines in view have buttons, however long the menu.
    EXPECT_LE(buttons.findChildren<QPushButton*>().size(), 40);

    // The last item is scrolled into view and pressed as a person would.
    seen.clear();
    const std::string last = "m" + std::to_string(row.items - 1);
    QPushButton* button = window.menuButton(last);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    const QPoint centre = button->mapTo(&buttons, button->rect().center());
    EXPECT_TRUE(buttons.rect().contains(centre)) << "the pressed button is in view";
    button->click();
    QCoreApplication::processEvents(); // the response hook runs at the loop's next turn
    EXPECT_EQ(seen, Lines{last});
  }
  // The window is drawn at its own size, so a snapshot of it can be written.
  const QImage shot = window.grab().toImage();
  EXPECT_EQ(shot.size(), window.size() * shot.devicePixelRatio());
  EXPECT_TRUE(shot.save("long-menu.png"));
  EXPECT_EQ(window.menuButton("no such item"), nullptr);
}
