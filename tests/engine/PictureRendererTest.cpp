#include "platform/engine/canvas/PictureRenderer.h"
#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/PaintCounter.h"

#include <QPainter>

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
