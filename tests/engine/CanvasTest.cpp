#include "platform/engine/canvas/CanvasMenus.h"
#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/MenuButtonRow.h"
#include "platform/engine/canvas/PictureRenderer.h"
#include "platform/engine/canvas/SessionLogDock.h"
#include "platform/engine/canvas/SessionLogModel.h"
#include "platform/engine/model/PointReader.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/ProgramCommands.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/FileText.h"
#include "tests/support/FullDisk.h"
#include "tests/support/NamedPipe.h"

#include <QAction>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>

using namespace kanvo;

namespace {

using Lines = std::vector<std::string>;

Lines seen;
Lines managerCalls;
KVIfc* hooked = nullptr;

void collect() {
  for (String line = hooked->ResponseQ(); line.length() > 0; line = hooked->ResponseQ())
    seen.push_back(line.text());
}

// The client's dispatch as far as the engine can tell: responses, then results, to the end.
void dispatch() {
  collect();
  while (hooked->ResultQ().length() > 0) {
  }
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
  ASSERT_EQ(window.exportPicture("picture.png").what(), "");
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

TEST_F(CanvasTest, ClicksDragsAndTheLocatorMapToThePictureAtEveryZoomAndPan) {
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
    mouse(view, QEvent::MouseButtonPress, *onPick, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, *onPick, Qt::NoButton);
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
    mouse(view, QEvent::MouseButtonPress, QPointF(empty.x, empty.y), Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, QPointF(empty.x, empty.y), Qt::NoButton);
    settle();
    EXPECT_EQ(seen, (Lines{"spot", "80j70"}));
  }
}

TEST_F(CanvasTest, ResetGivesBackTheFirstViewPixelForPixel) {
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

TEST_F(CanvasTest, ExportWritesPngOrSvgByTheFileType) {
  engine->Query("root link ring label; ring circle 40, colour red; label text \"Kanvo\";");
  CanvasWindow window(*engine->impl);
  window.view().resize(400, 300);
  ASSERT_EQ(window.exportPicture("picture.png").what(), "");
  const QImage png("picture.png");
  ASSERT_FALSE(png.isNull());
  EXPECT_GT(pixelsLike(png, QColor(220, 0, 0)), 100);

  ASSERT_EQ(window.exportPicture("picture.SVG").what(), "");
  const std::string svg = readFile("picture.SVG");
  EXPECT_EQ(readFile("picture.SVG").substr(0, 5), "<?xml");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 400 300\""), std::string::npos);
  // Vector drawing, not a picture of pixels: the ring is a red circle around the centre, 60
  // pixels across at 1.5 pixels a unit, the label is text.
  EXPECT_NE(svg.find("stroke=\"#dc0000\""), std::string::npos);
  EXPECT_NE(svg.find("<circle cx=\"200\" cy=\"150\" r=\"60\"/>"), std::string::npos);
  EXPECT_NE(svg.find("Kanvo"), std::string::npos);
  EXPECT_EQ(svg.find("<image"), std::string::npos);

  // The picture as a script: the script file's first line, then the statements that built it.
  ASSERT_EQ(window.exportPicture("picture.KVS").what(), "");
  EXPECT_EQ(readFile("picture.KVS"), "Kanvo script file\nroot link ring label;\n"
                                     "ring circle 40, colour red;\nlabel text \"Kanvo\";\n");

  for (const std::string bad :
       {"missing/folder/picture.svg", "missing/folder/picture.png", "missing/folder/picture.kvs"}) {
    SCOPED_TRACE(bad);
    const Failure failed = window.exportPicture(QString::fromStdString(bad));
    EXPECT_TRUE(failed);
    EXPECT_EQ(failed.what(), "cannot export the picture to '" + bad +
                                 "': No such file or directory; no file was made");
  }
}

// The file's extension, in any case, chooses the form: each bitmap form Qt's image writer knows
// holds its own kind of data, SVG is drawn, and a name that names no form writes nothing.
TEST_F(CanvasTest, ExportWritesTheFormItsExtensionNamesOrNothing) {
  engine->Query("root link ring; ring circle 40, colour red;");
  CanvasWindow window(*engine->impl);
  window.view().resize(200, 150);
  struct Case {
    const char* name;
    std::string start; ///< the first bytes of the file, or empty when it must not be made
    const char* failure;
  } cases[] = {
      {"picture.PNG", "\x89PNG", ""},
      {"picture.jpg", "\xff\xd8\xff", ""},
      {"picture.JPEG", "\xff\xd8\xff", ""},
      {"picture.bmp", "BM", ""},
      {"picture.Svg", "<?xml", ""},
      {"picture.xyz", "", "'.xyz' is no picture form it can write"},
      {"picture", "", "the name has no extension"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Failure failed = window.exportPicture(c.name);
    if (c.start.empty()) {
      EXPECT_EQ(failed.what(),
                std::string("cannot export the picture to '") + c.name + "': " + c.failure);
      EXPECT_FALSE(std::filesystem::exists(c.name));
      continue;
    }
    ASSERT_EQ(failed.what(), "");
    EXPECT_EQ(readFile(c.name).substr(0, c.start.size()), c.start);
    if (c.start != "<?xml") EXPECT_FALSE(QImage(c.name).isNull());
  }
}

// A disk that fills up while the picture or the log is written leaves the old file whole and
// says so; each is written whole once there is room.
TEST_F(CanvasTest, AFullDiskLeavesTheOldExportAndTheOldSavedLogWhole) {
  engine->Query("root link ring; ring circle 40, colour red;");
  engine->impl->log("a line for the session log");
  CanvasWindow window(*engine->impl);
  window.view().resize(400, 300);
  writeFile("old.png", "an old picture");
  writeFile("old.svg", "an old drawing");
  writeFile("old.txt", "an old log");
  // Enough lines that the saved log is far larger than the room left.
  const std::string log(8192, 'x');
  for (int i = 0; i < 200; ++i) engine->impl->log(log);
  const std::string kept = "File too large; the file was left as it was";
  {
    // Less room than the smallest of the three files takes.
    const FullDisk full(256);
    ASSERT_TRUE(full.active());
    EXPECT_EQ(window.exportPicture("old.png").what(),
              "cannot export the picture to 'old.png': " + kept);
    EXPECT_EQ(window.exportPicture("old.svg").what(),
              "cannot export the picture to 'old.svg': " + kept);
    EXPECT_EQ(window.sessionLog().saveTo("old.txt").what(),
              "The session log could not be saved to 'old.txt': " + kept);
  }
  EXPECT_EQ(readFile("old.png"), "an old picture");
  EXPECT_EQ(readFile("old.svg"), "an old drawing");
  EXPECT_EQ(readFile("old.txt"), "an old log");
  ASSERT_EQ(window.exportPicture("old.png").what(), "");
  EXPECT_FALSE(QImage("old.png").isNull());
  ASSERT_EQ(window.sessionLog().saveTo("old.txt").what(), "");
  EXPECT_NE(readFile("old.txt").find(log), std::string::npos);
}

// An image is read only from a regular file: a named pipe in its place is refused as any file
// that is no image, and not opened (it would hold the canvas until something wrote to it).
TEST_F(CanvasTest, AnImageThatIsANamedPipeIsRefusedUnopened) {
  const NamedPipe pipe("Cat3.bmp");
  ImageStore images;
  EXPECT_EQ(images.load("Cat3.bmp").what(), "cannot load image 'Cat3.bmp'");
  EXPECT_EQ(images.load("/dev/zero").what(), "cannot load image '/dev/zero'");
  EXPECT_FALSE(pipe.rescued());
  EXPECT_TRUE(images.names().empty());
}

// The log keeps its lines' texts packed in large blocks: lines that fill a block exactly, cross
// from one block to the next, or are longer than a block must each read back whole, and the
// earlier ones must not be overwritten by the later ones.
TEST(SessionLogModelTest, LinesOfEverySizeReadBackWholeAfterManyMore) {
  SessionLogModel log;
  std::vector<std::string> texts;
  for (size_t size : {0u, 1u, 7u, 4000u, 65536u, 65535u, 1u, 200000u, 3u, 65537u, 30u}) {
    texts.push_back(std::string(size, static_cast<char>('a' + texts.size())));
    log.append(SessionLine::Kind::Response, texts.back());
  }
  for (int i = 0; i < 20000; ++i) texts.push_back("line " + std::to_string(i));
  for (size_t i = 11; i < texts.size(); ++i) log.append(SessionLine::Kind::Request, texts[i]);
  ASSERT_EQ(log.rowCount(), static_cast<int>(texts.size()));
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string prefix = i < 11 ? "  response: " : "  request:  ";
    ASSERT_EQ(log.textAt(static_cast<int>(i)).toStdString(), prefix + texts[i]);
  }
  log.clear();
  log.append(SessionLine::Kind::Result, "Error: after clearing");
  EXPECT_EQ(log.textAt(0).toStdString(), "  result:   Error: after clearing");
  EXPECT_TRUE(log.isError(0));
}

// A request queued inside a hook call runs after the call, so its pass is written before it
// runs; a request queued after that belongs to the next pass although both run in one batch.
TEST_F(CanvasTest, TheSessionLogPutsEachRequestInThePassThatQueuedIt) {
  static bool queueInTheHook = true;
  queueInTheHook = true;
  engine->responseHook = [] {
    dispatch();
    if (std::exchange(queueInTheHook, false)) hooked->RequestQ("first wibble;");
  };
  engine->Respond();
  engine->RequestQ("second wibble;");
  settle();
  SessionLogModel& log = engine->impl->sessionLog();
  std::vector<std::string> rows;
  for (int row = 0; row < log.rowCount(); ++row) {
    const std::string text = log.textAt(row).toStdString();
    rows.push_back(text.rfind("Pass ", 0) == 0 ? "Pass" : text);
  }
  // The second request ran before its pass was written: a caret marks its wrong word.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "Pass", "  request:  first wibble;", "Pass", "  request:  second wibble;",
                      "                   ^^^^^^",
                      "  result:   Error: unknown operation 'wibble' in 'first wibble'",
                      "  result:   Error: unknown operation 'wibble' in 'second wibble'"}));
}

TEST_F(CanvasTest, TheSessionLogKeepsEveryPassWithItsLinesAndErrors) {
  engine->responseHook = dispatch;
  engine->Log("Client application begins: test");
  engine->RequestQ("a vis on; b wibble;");
  engine->Respond();
  engine->Query("a pos;"); // an answer, no pass
  while (engine->ResultQ().length() > 0) {
  }
  engine->impl->input({"pivot", "3j4"});
  settle();
  SessionLogModel& log = engine->impl->sessionLog();
  std::vector<std::string> rows;
  for (int row = 0; row < log.rowCount(); ++row) rows.push_back(log.textAt(row).toStdString());
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0], "Log: Client application begins: test");
  EXPECT_EQ(rows[1].rfind("Pass ", 0), 0u);
  EXPECT_EQ(rows[2], "  request:  a vis on; b wibble;");
  // Under the request, carets at its wrong word, in the error's colour.
  EXPECT_EQ(rows[3], "                        ^^^^^^");
  EXPECT_TRUE(log.isError(3));
  EXPECT_EQ(rows[4], "  result:   Error: unknown operation 'wibble' in 'b wibble'");
  EXPECT_TRUE(log.isError(4));
  EXPECT_EQ(log.data(log.index(4), Qt::ForegroundRole).value<QColor>(),
            SessionLogModel::errorColour());
  EXPECT_FALSE(log.isError(2));
  EXPECT_EQ(rows[5].rfind("Pass ", 0), 0u);
  EXPECT_EQ(rows[6], "  response: pivot");
  EXPECT_EQ(rows[7], "  response: 3j4");

  CanvasWindow window(*engine->impl);
  SessionLogDock& dock = window.sessionLog();
  dock.setFilter("RESPONSE");
  ASSERT_NE(dock.findChild<QLineEdit*>(), nullptr);
  EXPECT_TRUE(dock.findChild<QLineEdit*>()->isClearButtonEnabled()); // over text, it clears
  EXPECT_EQ(dock.shownText().toStdString(), "  response: pivot\n  response: 3j4\n");
  ASSERT_EQ(dock.saveTo("session.txt").what(), "");
  EXPECT_EQ(readFile("session.txt"), "  response: pivot\n  response: 3j4\n");
  const Failure unwritten = dock.saveTo("missing/folder/session.txt");
  EXPECT_TRUE(unwritten);
  EXPECT_EQ(unwritten.what(), "The session log could not be saved to 'missing/folder/session.txt': "
                              "No such file or directory; no file was made");
  dock.setFilter("");
  EXPECT_EQ(dock.list().model()->rowCount(), 8);
  log.clear();
  EXPECT_EQ(dock.list().model()->rowCount(), 0);
}

TEST_F(CanvasTest, TheCanvasMenusShowEveryShortcut) {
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
    EXPECT_EQ(std::vector<QKeySequence>(keys.begin(), keys.end()), c.keys);
    // An entry with more than one key names them all in its text.
    if (c.keys.size() > 1) {
      EXPECT_TRUE(action->text().contains(c.keys[1].toString(QKeySequence::NativeText)));
    }
  }
  ASSERT_NE(window.menus().action("Session log"), nullptr);
  EXPECT_TRUE(window.menus().action("Session log")->isCheckable());
}

TEST_F(CanvasTest, TheWheelZoomsAboutTheMouseAndTheMiddleButtonPans) {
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

namespace {

// An application object whose help command only counts.
class CountsHelp : public CWinApp {
public:
  int asked = 0;
  void onHelp() { ++asked; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountsHelp, CWinApp)
ON_COMMAND(ID_HELP, CountsHelp::onHelp)
END_MESSAGE_MAP()

} // namespace

TEST_F(CanvasTest, F1InTheCanvasGivesTheApplicationsHelpCommand) {
  CountsHelp app;
  ASSERT_EQ(AfxGetApp(), &app);
  CanvasWindow window(*engine->impl);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QAction* help = window.menus().action("Help");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
  QTest::keyClick(&window.view(), Qt::Key_F1);
  EXPECT_EQ(app.asked, 1);
  help->trigger();
  EXPECT_EQ(app.asked, 2);
}

// The program's own reload: the canvas offers it only when the program has one, under Ctrl+R.
TEST_F(CanvasTest, ReloadModulesIsOfferedOnlyWhenTheProgramHasIt) {
  {
    CanvasWindow without(*engine->impl);
    EXPECT_EQ(without.menus().action("Reload modules"), nullptr);
  }
  // The commands go back to none however the test ends.
  const struct Uninstall {
    ~Uninstall() { programCommands() = ProgramCommands(); }
  } uninstall;
  int reloads = 0;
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

TEST_F(CanvasTest, ARowWithoutButtonsSaysWhatThePictureAnswers) {
  CanvasWindow window(*engine->impl);
  window.show();
  engine->Query("root link frame; frame locate 0, window 7j13;");
  window.refresh();
  EXPECT_EQ(window.menuButtons().shownHint(), "Try: click anywhere (frame)");
  engine->Query("buttons menu \"Go\";");
  window.refresh();
  EXPECT_EQ(window.menuButtons().shownHint(), "") << "buttons take the row";
  engine->Query("buttons erase; frame erase;");
  window.refresh();
  EXPECT_EQ(window.menuButtons().shownHint(), "") << "a picture that answers nothing";
}

TEST_F(CanvasTest, TheShippedSplineScriptDrawsTheFrameItsCaptionNames) {
  std::ifstream script(std::string(KANVO_SOURCE_DIR) + "/demo/splineApp.kvs");
  ASSERT_TRUE(script.good());
  std::string line;
  std::getline(script, line); // the header
  while (std::getline(script, line)) engine->Query(line.c_str());
  CanvasWindow window(*engine->impl);
  window.view().resize(400, 400);
  const QImage picture = window.view().render(1);
  // The frame "pick" is 90 x 60 units each side of (0, 20): at two pixels a unit its left edge
  // runs down the column x = 20 from y = 40 to y = 280.
  int drawn = 0;
  for (int y = 60; y <= 260; ++y)
    for (int x = 18; x <= 22; ++x) drawn += qGray(picture.pixel(x, y)) < 200;
  EXPECT_GT(drawn, 20);
}

// As soon as the picture has a menu, the first line of its buttons is on screen: a person sees
// the buttons without anything asking for one first.
TEST_F(CanvasTest, TheFirstLineOfMenuButtonsIsShownAsButtons) {
  CanvasWindow window(*engine->impl);
  window.resize(600, 660);
  window.show();
  engine->Query(menuOf(5).c_str());
  window.refresh();
  QCoreApplication::processEvents();
  MenuButtonRow& row = window.menuButtons();
  QStringList shown;
  for (QPushButton* button : row.findChildren<QPushButton*>())
    if (button->isVisible() && row.viewport()->rect().intersects(button->geometry()))
      shown << button->text();
  shown.sort();
  EXPECT_EQ(shown, (QStringList{"m0", "m1", "m2", "m3", "m4"}));
  EXPECT_EQ(row.shownHint(), "") << "no hint line while there are buttons";
}

// The session log pane, open before anything happens, shows each line as it arrives.
TEST_F(CanvasTest, TheOpenSessionLogPaneShowsEachLineAsItArrives) {
  engine->responseHook = dispatch;
  CanvasWindow window(*engine->impl);
  window.show();
  const QAbstractItemModel& shown = *window.sessionLog().list().model();
  const int before = shown.rowCount();
  engine->Log("first step");
  EXPECT_EQ(shown.rowCount(), before + 1);
  EXPECT_EQ(shown.index(before, 0).data().toString(), "Log: first step");
  engine->RequestQ("b wibble;");
  engine->Respond();
  settle();
  ASSERT_GE(shown.rowCount(), before + 4);
  EXPECT_EQ(shown.index(shown.rowCount() - 1, 0).data().toString(),
            "  result:   Error: unknown operation 'wibble' in 'b wibble'");
}

namespace {

// The session log's last line in sight, as a person reads it at the bottom of the pane.
std::string lastLineInSight(QListView& view) {
  const QModelIndex bottom = view.indexAt(QPoint(4, view.viewport()->height() - 2));
  const QModelIndex shown =
      bottom.isValid() ? bottom : view.model()->index(view.model()->rowCount() - 1, 0);
  return shown.data().toString().toStdString();
}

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
QImage drawnAfresh(CanvasView& view) {
  QImage image(view.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  const KVIfc::Impl& engine = *hooked->impl;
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

TEST_F(CanvasTest, TheSessionLogFollowsNewLinesWheneverItIsAtItsEndFilterOrNot) {
  for (int line = 0; line < 200; ++line) engine->Log(("line " + std::to_string(line)).c_str());
  CanvasWindow window(*engine->impl);
  window.show();
  settle();
  SessionLogDock& dock = window.sessionLog();
  QListView& view = dock.list();
  EXPECT_EQ(lastLineInSight(view), "Log: line 199");

  struct Step {
    const char* filter; // typed into the filter before the new line
    bool scrolledBack;  // the person scrolled back to the top first
    bool follows;       // the new line comes into sight
  };
  const Step steps[] = {
      {"", false, true}, {"LINE", false, true}, {"", false, true},     {"newest", false, true},
      {"", false, true}, {"", true, false},     {"line", true, false},
  };
  int newest = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string("filter '") + step.filter + "', scrolled back " +
                 (step.scrolledBack ? "yes" : "no"));
    dock.setFilter(step.filter);
    settle();
    if (step.scrolledBack) view.verticalScrollBar()->setValue(0);
    const std::string line = "newest line " + std::to_string(newest++);
    engine->Log(line.c_str());
    settle();
    EXPECT_EQ(lastLineInSight(view) == "Log: " + line, step.follows) << lastLineInSight(view);
  }
}

TEST_F(CanvasTest, EscapeInTheLogFilterOrAClickOnThePictureGivesThePictureItsKeys) {
  engine->Query("root link pad; pad box 40j40, det on, key \"s\";");
  CanvasWindow window(*engine->impl);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* filter = window.sessionLog().findChild<QLineEdit*>();
  ASSERT_NE(filter, nullptr);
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
    ASSERT_EQ(QApplication::focusWidget(), filter);
    way.leave();
    EXPECT_EQ(QApplication::focusWidget(), &window.view());
    typeS();
    EXPECT_EQ(seen, (Lines{"pad", "s"}));
    EXPECT_EQ(filter->text().toStdString(), "pad");
    filter->clear();
  }
}

TEST_F(CanvasTest, TabGoesFromThePictureThroughItsMenuButtons) {
  engine->Query("buttons menu \"Go\" \"Stop\";");
  CanvasWindow window(*engine->impl);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.view().setFocus();
  std::vector<std::string> reached;
  for (int press = 0; press < 2; ++press) {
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
  QTest::mouseClick(window.menuButton("Go"), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), &window.view());
}

TEST_F(CanvasTest, ASessionLogLineCutAtThePanesEdgeShowsWholeInATooltip) {
  const std::string whole = "Error: " + std::string(300, 'x') + " the end";
  engine->Log("short");
  engine->Log(whole.c_str());
  CanvasWindow window(*engine->impl);
  window.show();
  settle();
  QListView& view = window.sessionLog().list();
  struct Case {
    int row;
    std::string tip; // what the tooltip shows, "" for none
  };
  const Case cases[] = {{0, ""}, {1, "Log: " + whole}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const QRect line = view.visualRect(view.model()->index(c.row, 0));
    const QPoint at(view.viewport()->width() / 2, line.center().y());
    QHelpEvent ask(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view.viewport(), &ask);
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text().toStdString() : "", c.tip);
    QToolTip::hideText();
  }
}

// A drag repaints where the dragged drawing was and where it is, and nothing else; what the
// window then shows is the picture as a whole repaint would draw it.
TEST_F(CanvasTest, ADragRepaintsOnlyWhereTheDraggedDrawingWasAndIs) {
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
    EXPECT_EQ(pixelsApart(onScreen(view), drawnAfresh(view), 0), 0);
  }
  mouse(view, QEvent::MouseButtonRelease, *at + QPointF(90, 40), Qt::NoButton);
  settle();
  EXPECT_EQ(pixelsApart(onScreen(view), drawnAfresh(view), 0), 0);
  const double unit = view.mapping().scale;
  EXPECT_EQ(seen, (Lines{"knob", PointReader::text(2 + 90 / unit, 3 - 40 / unit)}));
}

// Far more drawings than the scene once held are all drawn and answer clicks, the front-most
// ones among them.
TEST_F(CanvasTest, TheFrontMostOfTwentyFiveThousandDrawingsIsDrawnAndClicked) {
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
  mouse(view, QEvent::MouseButtonPress, *last, Qt::LeftButton);
  mouse(view, QEvent::MouseButtonRelease, *last, Qt::NoButton);
  settle();
  EXPECT_EQ(seen, (Lines{"c" + std::to_string(count - 1), "0j0"}));
  EXPECT_EQ(readFile("engine_log.txt"), "");
}

// A picture whose links fan out without end is drawn up to the scene's budget, and the
// canvas and the engine log say that the rest is left out.
TEST_F(CanvasTest, APictureBeyondTheBudgetSaysSoOnTheCanvasAndInTheLog) {
  std::string fan = "root link f0;";
  for (int i = 0; i < 12; ++i) {
    const std::string level = std::to_string(i), next = "f" + std::to_string(i + 1);
    fan += "f" + level + " link a" + level + " b" + level + " c" + level + " d" + level + ";";
    for (const char* branch : {"a", "b", "c", "d"}) fan += branch + level + " link " + next + ";";
  }
  engine->Query(String(fan.c_str()));
  CanvasWindow window(*engine->impl);
  window.resize(640, 700);
  window.show();
  settle();
  const std::string notice =
      "Only the first 500000 drawings of the picture are shown: its links reach more.";
  EXPECT_EQ(readFile("engine_log.txt"), notice + "\n");
  // Nothing of the picture itself is drawn, so the ink at the top is the notice's.
  const QImage shown = onScreen(window.view());
  QImage blank(shown.width(), 40, QImage::Format_RGB32);
  blank.fill(Qt::white);
  EXPECT_GT(pixelsApart(shown.copy(0, 0, shown.width(), 40), blank, 100), 50);
  EXPECT_EQ(pixelsApart(shown.copy(0, 100, shown.width(), 40), blank, 0), 0);
}
