#include "platform/engine/canvas/PictureRenderer.h"
#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "tests/engine/canvas/EngineFixture.h"
#include "tests/engine/canvas/PaintCounter.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace kanvo;

namespace {

constexpr int side = 600;

class PictureRendererTest : public EngineFixture {
protected:
  Scene scene() const {
    const ImageStore& images = engine->impl->images();
    return Scene::build(engine->impl->picture(),
                        [&images](const std::string& name) { return images.size(name); });
  }
  /// What one paint of the picture on a canvas of side x side pixels hands to the painter.
  PaintWork paintWork() const {
    PaintCounter counter(QSize(side, side));
    QPainter painter(&counter);
    PictureRenderer::paint(painter, scene(), engine->impl->images(), ViewMapping::fit(side, side));
    painter.end();
    return counter.work();
  }
  /// The picture painted on an image of side x side pixels.
  QImage painted() const {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    PictureRenderer::paint(painter, scene(), engine->impl->images(), ViewMapping::fit(side, side));
    painter.end();
    return image;
  }
  void request(const std::string& text) {
    engine->Query(String(text.c_str()));
    EXPECT_EQ(results(), std::vector<std::string>{}) << text;
  }
};

// Columns of the image that are not white in row \p y.
int inkedColumns(const QImage& image, int y) {
  int count = 0;
  for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 240 ? 1 : 0;
  return count;
}

// A chain of sub-pictures, each scaled and skewed by the largest factors inside the one
// before: the transforms overflow to infinite and then undefined values on the way down.
std::string overflowingChain(const std::string& leaf) {
  std::string text = "root link n0;";
  constexpr int depth = 30;
  for (int i = 0; i < depth; ++i)
    text += "n" + std::to_string(i) + " scale 10000000, skew 10000000 10000000, link n" +
            std::to_string(i + 1) + ";";
  return text + "n" + std::to_string(depth) + " " + leaf + ";";
}

} // namespace

// In-range statements whose drawings reach far beyond the canvas, or repeat far more finely
// than its pixels: a paint hands the painter only what the canvas can show. Each of these
// hung the canvas or took seconds per paint when loops ran over the whole drawing.
TEST_F(PictureRendererTest, APaintIsBoundedByTheCanvasWhateverThePictureSize) {
  struct Case {
    const char* name;
    std::string request;
  };
  const Case cases[] = {
      {"hatching a box 10^14 pixels wide", "root box 10000000, scale 10000000, render vert"},
      {"cross hatching at a hundredth of a unit",
       "root link big; big box 10000000, render cross, tile 0.01"},
      {"hatching finer than a pixel", "root box 90, render horiz, tile 0.0000001"},
      {"a dotted outline far beyond the canvas", "root box 10000000, scale 10000000, style dot"},
      {"a huge dashed circle", "root circle 10000000, scale 10000000, style dash, render cross"},
      {"markers of a huge figure", "root figure -10000000j-10000000 10000000j10000000 0j0 "
                                   "9999999.999j-1, scale 10000000, style cross"},
      {"a text 2e15 pixels high",
       "root +link t; t text \"x\", scale 10000000; root scale 10000000"},
      {"a label far below its sub-picture", "root link s; s state busy, scale 10000000"},
      {"a window 10^14 pixels wide", "root link w; w window 10000000, scale 10000000, link c; "
                                     "c circle 10000000, render horiz"},
      {"an image not loaded yet, huge", "root image \"nothing\", scale 10000000"},
      {"an undefined transform", overflowingChain("box 5, render cross, style diamond, text "
                                                  "\"x\", image \"nothing\", figure 0 1j1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine->Clear();
    request(c.request);
    const PaintWork work = paintWork();
    // Two directions of hatching at two pixels, the outlines and a few markers.
    EXPECT_LE(work.lines, 2 * side);
    EXPECT_LE(work.shapes, 100);
    EXPECT_LE(work.farthest, 2.0 * side);
    EXPECT_LE(work.largestFont, 1024);
    EXPECT_EQ(work.undefined, 0);
  }
}

TEST_F(PictureRendererTest, WhatIsSeenOfAHugeDrawingIsStillDrawn) {
  request("root box 10000000, scale 10000000, render vert");
  const QImage hatched = painted();
  // Vertical lines at the default spacing (4 units, 12 pixels) across the whole canvas, and
  // nothing but them along a row.
  EXPECT_GE(inkedColumns(hatched, side / 2), side / 12 - 2);
  EXPECT_LE(inkedColumns(hatched, side / 2), 2 * (side / 12) + 2);

  engine->Clear();
  request("root link big; big box 10000000, render cross, tile 0.01, colour red");
  const QImage crossed = painted();
  EXPECT_GT(qRed(crossed.pixel(side / 2, side / 3)) - qGreen(crossed.pixel(side / 2, side / 3)),
            40);
}

// Overflowing transforms place a drawing nowhere: it is neither drawn nor found by a click.
TEST_F(PictureRendererTest, UndefinedCoordinatesDrawNothingAndHitNothing) {
  request(overflowingChain("box 5, det on, drag on, text \"x\""));
  const PaintWork work = paintWork();
  EXPECT_EQ(work.lines + work.shapes + work.texts, 0);
  const Scene s = scene();
  ASSERT_GE(s.nodeOf("n30"), 0);
  for (const Vec2 p : {Vec2{0, 0}, Vec2{1, 1}, Vec2{-50, 80}}) {
    EXPECT_EQ(s.hit(p, 1), -1);
    EXPECT_EQ(s.hitTarget(p, 1), -1);
  }
  CanvasWindow window(*engine->impl);
  window.view().resize(side, side);
  EXPECT_FALSE(window.view().pixelOn("n30").has_value());
  EXPECT_FALSE(window.view().pixelOn("n30", Vec2{1, 1}).has_value());
  // Far out, but defined: still no pixel a mouse could be sent to.
  EXPECT_FALSE(window.view().pixelOn("n1", Vec2{1e7, 1e7}).has_value());
  EXPECT_TRUE(window.view().pixelOn("n0", Vec2{0, 0}).has_value());
}

// A photograph of 6000 x 5000 pixels shown by many sub-pictures at a few sizes: each paint
// hands the painter no more image pixels than the canvas has, from copies scaled down once.
TEST_F(PictureRendererTest, ALargeImageShownManyTimesCostsWhatTheCanvasShows) {
  QImage photo(6000, 5000, QImage::Format_RGB32);
  photo.fill(QColor(220, 0, 0));
  ASSERT_TRUE(photo.save("Big.png"));
  engine->LoadImageA("Big.png");
  ASSERT_EQ(results(), std::vector<std::string>{});
  // None of these hides the canvas (each is smaller than it), so every one is painted.
  const char* const sizes[] = {"scale 0.03", "scale 0.02, orient 1j-1", "scale 0.01",
                               "scale 0.001"};
  constexpr int nodes = 2000;
  std::string text;
  for (int i = 0; i < nodes; ++i)
    text += "root +link p" + std::to_string(i) + "; p" + std::to_string(i) +
            " image \"Big\", pos " + std::to_string(i % 90 - 45) + "j" +
            std::to_string(i / 25 - 40) + ", " + sizes[i % 4] + ";";
  request(text);
  const PaintWork first = paintWork();
  EXPECT_EQ(first.images, nodes);
  EXPECT_LE(first.largestImage, (side + 2.0) * (side + 2.0));
  EXPECT_LE(first.imagePixels, nodes * (side + 2.0) * (side + 2.0));
  const size_t scalings = engine->impl->images().scalingsMade();
  EXPECT_LE(scalings, 4u); // one copy for each size below the photograph's own
  paintWork();
  EXPECT_EQ(engine->impl->images().scalingsMade(), scalings);

  // Sub-pictures below one whose photograph covers the whole canvas are not painted at all.
  engine->Clear();
  std::string covering;
  for (int i = 0; i < nodes; ++i)
    covering += "root +link c" + std::to_string(i) + "; c" + std::to_string(i) +
                " image \"Big\", scale 0.1, pos " + std::to_string(i % 90 - 45) + "j0;";
  request(covering + "top box 20, colour red; root +link top");
  const PaintWork hidden = paintWork();
  EXPECT_EQ(hidden.images, 1);
  EXPECT_GE(hidden.lines, 4); // the box above it
  // Turned, it still hides the canvas; moved half off it, it hides nothing and the one below
  // it hides the rest.
  request("c" + std::to_string(nodes - 1) + " orient 1j1");
  EXPECT_EQ(paintWork().images, 1);
  request("c" + std::to_string(nodes - 1) + " pos 250j0");
  EXPECT_EQ(paintWork().images, 2);

  // What is shown is still the photograph: the smallest copies where they stand.
  engine->Clear();
  request("root link p; p image \"Big\", scale 0.01");
  const QImage shown = painted();
  EXPECT_EQ(shown.pixelColor(side / 2, side / 2), QColor(220, 0, 0));
  EXPECT_EQ(shown.pixelColor(side / 2 + 100, side / 2), QColor(Qt::white));
}

namespace {

// The runs of inked columns along row \p y: how many separate lines cross the row.
int inkedRuns(const QImage& image, int y) {
  int runs = 0;
  bool inRun = false;
  for (int x = 0; x < image.width(); ++x) {
    const bool inked = qGray(image.pixel(x, y)) < 240;
    if (inked && !inRun) ++runs;
    inRun = inked;
  }
  return runs;
}

// A red drawn over white, filled or outlined: much more red than green.
bool reddish(const QColor& colour) { return colour.red() - colour.green() > 60; }

bool white(const QImage& image, int x, int y) { return image.pixelColor(x, y) == Qt::white; }

// The pixel of picture point (x, y) on the side x side canvas: 3 pixels a unit, y up.
QPoint pixelOf(double x, double y) {
  return {static_cast<int>(side / 2 + 3 * x), static_cast<int>(side / 2 - 3 * y)};
}

// How far two pictures of the same size differ: the pixels whose colours differ by more
// than \p level in some channel.
int pixelsApart(const QImage& a, const QImage& b, int level) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q))});
      count += most > level ? 1 : 0;
    }
  return count;
}

int inked(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 250 ? 1 : 0;
  return count;
}

} // namespace

// Hatching is a grid at the tile spacing from the area's left (or top) edge: every line of
// it that falls inside is drawn, the last one too, and an area narrower than one spacing
// still gets the line at its edge. Outlines are off, so only hatching inks the row.
TEST_F(PictureRendererTest, HatchingDrawsEveryLineOfItsGridUpToTheLast) {
  const struct {
    const char* name;
    std::string request;
    int lines;
  } rows[] = {
      // 88 units at a spacing of 10: lines at 0, 10, ..., 80 from the left edge.
      {"nine lines, the last 8 units short of the edge",
       "root box 44j44, render vert, tile 10, style none", 9},
      {"an area narrower than one spacing", "root box 2j44, render vert, tile 10, style none", 1},
      {"cross hatching crosses the row with its vertical lines",
       "root box 44j44, render cross, tile 10, style none", 9},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    engine->Clear();
    request(row.request);
    // A row between two horizontal lines of the cross hatching.
    EXPECT_EQ(inkedRuns(painted(), pixelOf(0, 5).y()), row.lines);
  }
}

// A figure that is not closed is a line, never an area: a render attribute of its own or of
// a sub-picture it is drawn in does not fill it; a closed box is filled by the same attribute.
TEST_F(PictureRendererTest, AnOpenFigureIsNeverFilled) {
  const struct {
    const char* name;
    std::string request;
    bool filled;
  } rows[] = {
      {"its own render", "root figure -40j-40 40j-40 40j40, render solid, colour red", false},
      {"an inherited render",
       "root link f, render solid, colour red; f figure -40j-40 40j-40 40j40", false},
      {"a closed box with the same render", "root box 40, render solid, colour red", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    engine->Clear();
    request(row.request);
    const QPoint inside = pixelOf(20, -20); // inside the triangle the figure would close
    EXPECT_EQ(!white(painted(), inside.x(), inside.y()), row.filled);
  }
}

// A window clips what it shows to its frame; a window inside a window shows only where both
// frames overlap, whichever is larger.
TEST_F(PictureRendererTest, NestedWindowsClipToTheirIntersection) {
  // The outer frame spans -30..30, the inner one 10..110.
  request("root link outer; outer window 30, link inner; inner pos 60j0, window 50, link ink; "
          "ink box 200, render solid, colour red");
  const QImage image = painted();
  const struct {
    const char* name;
    Vec2 at;
    bool inked;
  } rows[] = {
      {"inside both frames", {20, 0}, true},
      {"inside the inner frame only, near the outer one", {40, 0}, false},
      {"inside the inner frame only, far from the outer one", {80, 0}, false},
      {"inside the outer frame only", {-20, 0}, false},
      {"outside both", {-80, 0}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QPoint p = pixelOf(row.at.x, row.at.y);
    EXPECT_EQ(!white(image, p.x(), p.y()), row.inked);
  }
}

// An area larger than the canvas is cut beyond its edges: neither its outline nor the edge the
// cut makes is drawn along the canvas border.
TEST_F(PictureRendererTest, AnAreaLargerThanTheCanvasDrawsNoCutEdgeAlongTheBorder) {
  for (const char* render : {"none", "solid"}) {
    SCOPED_TRACE(render);
    engine->Clear();
    request(std::string("root box 500j500, colour red, render ") + render);
    const QImage image = painted();
    for (int along = 0; along < side; along += 7) {
      SCOPED_TRACE(along);
      const QColor edges[] = {image.pixelColor(along, 0), image.pixelColor(along, side - 1),
                              image.pixelColor(0, along), image.pixelColor(side - 1, along)};
      for (const QColor& edge : edges)
        EXPECT_EQ(edge, image.pixelColor(side / 2, along)) << "a cut edge at " << along;
    }
  }
}

// An opaque image that covers the whole canvas hides what is below it, but inside a window it
// hides only what the window shows: the rest of the canvas is still painted.
TEST_F(PictureRendererTest, AnOpaqueImageInAWindowHidesOnlyWhatTheWindowShows) {
  QImage photo(3000, 3000, QImage::Format_RGB32);
  photo.fill(QColor(0, 0, 220));
  ASSERT_TRUE(photo.save("Wall.png"));
  engine->LoadImageA("Wall.png");
  ASSERT_EQ(results(), std::vector<std::string>{});
  request("root link below framed; below pos -80j0, box 10, render solid, colour red; "
          "framed pos 40j0, window 20, link wall; wall image \"Wall\"");
  const QImage image = painted();
  const QPoint left = pixelOf(-80, 0);
  EXPECT_TRUE(reddish(image.pixelColor(left.x(), left.y())))
      << "the box outside the window is gone";
  const QPoint framed = pixelOf(40, 0);
  EXPECT_EQ(image.pixelColor(framed.x(), framed.y()), QColor(0, 0, 220));
}

// Loading a second file under an image's name replaces the image everywhere it is shown,
// also where a reduced copy of the first file was shown.
TEST_F(PictureRendererTest, ASecondFileUnderAnImagesNameReplacesEveryReducedCopy) {
  std::filesystem::create_directories("first");
  std::filesystem::create_directories("second");
  QImage photo(2000, 2000, QImage::Format_RGB32);
  photo.fill(QColor(220, 0, 0));
  ASSERT_TRUE(photo.save("first/Pic.png"));
  photo.fill(QColor(0, 160, 0));
  ASSERT_TRUE(photo.save("second/Pic.png"));
  engine->LoadImageA("first/Pic.png");
  request("root link a b c; a pos -60j0, image \"Pic\", scale 0.01; "
          "b pos 0j0, image \"Pic\", scale 0.02; c pos 60j0, image \"Pic\", scale 0.005");
  const Vec2 spots[] = {{-60, 0}, {0, 0}, {60, 0}};
  for (const Vec2 spot : spots) {
    const QPoint p = pixelOf(spot.x, spot.y);
    EXPECT_EQ(painted().pixelColor(p.x(), p.y()), QColor(220, 0, 0));
  }
  engine->LoadImageA("second/Pic.png");
  ASSERT_EQ(results(), std::vector<std::string>{});
  const QImage replaced = painted();
  for (const Vec2 spot : spots) {
    SCOPED_TRACE(spot.x);
    const QPoint p = pixelOf(spot.x, spot.y);
    EXPECT_EQ(replaced.pixelColor(p.x(), p.y()), QColor(0, 160, 0));
  }
}

// Circles and ellipses look as the curves they are: each is set against a reference drawn
// straight with QPainter as a fine polygon through points worked out here from the statement
// (pixels: 3 a unit, y down, the origin at the centre of the 600 x 600 canvas), with the
// canvas's pen. Antialiasing may differ at a few pixels; a wrong radius, centre, turn, pen or
// fill differs along the whole curve.
TEST_F(PictureRendererTest, CirclesAndEllipsesLookLikeTheirCurves) {
  struct Case {
    const char* name;
    std::string request;
    double x, y;       ///< the centre, in units
    double rx, ry;     ///< the radii, in units
    double cosT, sinT; ///< the turn of the x radius
    double skew;       ///< x moves by skew * y before the turn
    bool filled;
  };
  const Case cases[] = {
      {"a circle", "root link c; c circle 30, pos 10j20", 10, 20, 30, 30, 1, 0, 0, false},
      {"an ellipse", "root link c; c circle 40j15, pos -20j0", -20, 0, 40, 15, 1, 0, 0, false},
      {"a turned ellipse", "root link c; c circle 40j15, orient 3j4", 0, 0, 40, 15, 0.6, 0.8, 0,
       false},
      {"an ellipse turned upright", "root link c; c circle 40j15, orient 0j1", 0, 0, 40, 15, 0, 1,
       0, false},
      {"a skewed circle", "root link c; c circle 30, skew 0.5 0", 0, 0, 30, 30, 1, 0, 0.5, false},
      {"a circle in a scaled parent", "root link p; p link c, scale 2j1; c circle 20", 0, 0, 40, 20,
       1, 0, 0, false},
      {"a filled circle", "root link c; c circle 30, render solid, colour blue", 0, 0, 30, 30, 1, 0,
       0, true},
      {"a circle larger than the canvas", "root link c; c circle 130", 0, 0, 130, 130, 1, 0, 0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine->Clear();
    request(c.request);
    const QImage shown = painted();
    QPolygonF curve;
    constexpr int steps = 4000;
    for (int i = 0; i < steps; ++i) {
      const double angle = 2 * 3.14159265358979323846 * i / steps;
      const double u = c.rx * std::cos(angle) + c.skew * c.ry * std::sin(angle);
      const double v = c.ry * std::sin(angle);
      const double x = c.x + c.cosT * u - c.sinT * v, y = c.y + c.sinT * u + c.cosT * v;
      curve << QPointF(side / 2.0 + 3 * x, side / 2.0 - 3 * y);
    }
    QImage reference(side, side, QImage::Format_ARGB32_Premultiplied);
    reference.fill(Qt::white);
    QPainter painter(&reference);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor colour = c.filled ? QColor(0, 0, 230) : QColor(0, 0, 0);
    if (c.filled) {
      QColor fill = colour;
      fill.setAlpha(110);
      painter.setPen(Qt::NoPen);
      painter.setBrush(fill);
      painter.drawPolygon(curve);
    }
    painter.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(curve);
    painter.end();
    const int ink = inked(reference);
    ASSERT_GT(ink, 300);
    EXPECT_LE(pixelsApart(shown, reference, 96), ink / 50) << "of " << ink << " inked";
  }
}

// A dashed circle keeps the dashes of the polygon its points make, the same as every other
// dashed line: it is set against that polygon drawn straight with the canvas's dashed pen.
// A curve drawn from another starting point or at another length puts its gaps elsewhere.
TEST_F(PictureRendererTest, ADashedCircleKeepsTheDashesOfItsPolygon) {
  request("root link c; c circle 40j25, pos 10j5, style dash");
  const Scene drawn = scene();
  const int c = drawn.nodeOf("c");
  ASSERT_GE(c, 0);
  const std::vector<Outline> outlines = drawn.outlines(c);
  ASSERT_EQ(outlines.size(), 1u);
  QPolygonF polygon;
  for (const Vec2& p : outlines.front().points)
    polygon << QPointF(pixelOf(0, 0)) + QPointF(3 * p.x, -3 * p.y);
  QImage reference(side, side, QImage::Format_ARGB32_Premultiplied);
  reference.fill(Qt::white);
  QPainter painter(&reference);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(Qt::black, 1.4, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolygon(polygon);
  painter.end();
  const int ink = inked(reference);
  ASSERT_GT(ink, 300);
  EXPECT_LE(pixelsApart(painted(), reference, 96), ink / 50) << "of " << ink << " inked";
}

// The picture's texts are never drawn smaller than the program's font: a small caption (or one
// on a canvas that a larger font left little room, QT_FONT_DPI) grows with the font, a large
// one keeps the picture's own size, and labels grow with a larger font too.
TEST_F(PictureRendererTest, TextsAndLabelsFollowTheProgramsFontSize) {
  // Three pixels a unit: a text of scale 0.2 is 4 pixels high by the picture's
  // measure, one of scale 1 is 21.
  request("root link small big l; small text \"Caption\", scale 0.2, pos 0j60; "
          "big text \"Caption\", pos 0j20; l box 1j1, name knob, pos 0j-40");
  const auto inkedRows = [](const QImage& image, int from, int to) {
    int rows = 0;
    for (int y = from; y < to; ++y) rows += inkedColumns(image, y) > 0 ? 1 : 0;
    return rows;
  };
  // Rows by place: the small text around row 120, the big one around 240, the label below the
  // small box, which ends at row 423.
  struct Measure {
    int small, big, label;
  };
  const auto measured = [&](int pixels) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixels);
    QGuiApplication::setFont(font);
    const QImage image = painted();
    return Measure{inkedRows(image, 60, 180), inkedRows(image, 190, 290),
                   inkedRows(image, 425, side)};
  };
  const QFont usual = QGuiApplication::font();
  const Measure at13 = measured(13);
  const Measure at20 = measured(20);
  QGuiApplication::setFont(usual);
  ASSERT_GT(at13.small, 4);
  ASSERT_GT(at13.big, at13.small) << "the large caption is the picture's own size";
  ASSERT_GT(at13.label, 4);
  const double grows = 20.0 / 13;
  EXPECT_NEAR(at20.small, at13.small * grows, 0.2 * at13.small * grows) << "small text";
  EXPECT_NEAR(at20.big, at13.big, 2) << "a text larger than the font keeps its size";
  EXPECT_NEAR(at20.label, at13.label * grows, 0.25 * at13.label * grows) << "label";
}
