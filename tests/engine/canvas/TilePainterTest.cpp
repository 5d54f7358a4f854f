// The picture painted in bands on several threads, against the same picture painted on one.
#include "platform/engine/canvas/TilePainter.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/PictureRenderer.h"
#include "tests/engine/canvas/EngineFixture.h"

#include <QPainter>

#include <string>

using namespace kanvo;

namespace {

// Width and height in logical pixels of the square picture; multiplied by the ratio it gives the
// device pixels of the image and the height handed to bandCount.
constexpr int side = 300;

class TilePainterTest : public EngineFixture {
protected:
  // Builds afresh from the engine's current picture on each call, so a request made in between
  // shows in the next scene. Image sizes are looked up by name in the engine's store.
  Scene scene() const {
    const ImageStore& images = engine->impl->images();
    return Scene::build(engine->impl->picture(),
                        [&images](const std::string& name) { return images.size(name); });
  }
  // Expects no answer at all, so a statement the engine rejects with an error fails here, with its
  // text shown.
  void request(const std::string& text) {
    engine->Query(String(text.c_str()));
    EXPECT_EQ(results(), std::vector<std::string>{}) << text;
  }
  /// The picture at \p ratio device pixels per pixel, in \p bands bands (0: on one thread,
  /// as the renderer alone paints it).
  QImage painted(double ratio, int bands) const {
    QImage image(static_cast<int>(side * ratio), static_cast<int>(side * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so both paths draw in logical units: at ratio 2 the image is
    // 600 by 600 while the rectangles stay 300 by 300.
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    const Scene shown = scene();
    const ViewMapping view = ViewMapping::fit(side, side);
    if (bands == 0) {
      // The renderer is given no background, so white is filled in first; the banded path takes it
      // as an argument.
      painter.fillRect(QRect(0, 0, side, side), Qt::white);
      PictureRenderer::paint(painter, shown, engine->impl->images(), view);
    } else {
      TilePainter::paint(painter, QRect(0, 0, side, side), ratio, Qt::white, shown,
                         engine->impl->images(), view, bands);
    }
    painter.end();
    return image;
  }
  /// Every kind of drawing, many of them across the bands' edges.
  void drawEverything() {
    std::string links = "root link";
    std::string parts;
    for (int i = 0; i < 60; ++i) {
      const std::string name = "e" + std::to_string(i);
      links += " " + name;
      // Scatters the parts over -90 to 89 on each axis without a random source, so every run draws
      // the same picture. For i = 5, 185 % 180 gives x = -85 and 265 % 180 gives y = -5.
      const int x = -90 + (i * 37) % 180, y = -90 + (i * 53) % 180;
      const std::string at = std::to_string(x) + "j" + std::to_string(y);
      const char* shapes[] = {"circle 9, style dash",
                              "figure -12j-7 15j9 4j-15 -12j-7",
                              "text \"Band\"",
                              "box 8j5, render solid, colour red",
                              "circle 5j11, colour blue",
                              "box 14, render cross, state on"};
      parts += name + " pos " + at + ", " + shapes[i % 6] + ";";
    }
    request(links + " frame;" + parts);
    // The inner figure is 120 units wide, far more than the frame's window of 25j15.
    request("frame pos 20j-30, window 25j15, link inner; inner figure -60j0 60j40, "
            "text2 \"clipped\", colour darkgreen;");
  }
};

} // namespace

TEST_F(TilePainterTest, BandsOnManyThreadsGiveTheOneThreadPaintPixelForPixel) {
  drawEverything();
  for (const double ratio : {1.0, 2.0}) {
    const QImage single = painted(ratio, 0);
    // Something of every kind is drawn, so two equal images cannot both be blank.
    int inked = 0;
    for (int y = 0; y < single.height(); ++y)
      for (int x = 0; x < single.width(); ++x) inked += qGray(single.pixel(x, y)) < 200 ? 1 : 0;
    // More than ten full rows' worth of dark pixels: over 3000 of 90000 at ratio 1.
    ASSERT_GT(inked, single.width() * 10);
    for (const int bands : {2, 5, 9}) {
      SCOPED_TRACE("ratio " + std::to_string(ratio) + ", " + std::to_string(bands) + " bands");
      // Without this, a painter that fell back to fewer bands could still pass the comparison
      // below. Nine bands of 300 rows are about 33 rows each, just above the minimum of 32.
      EXPECT_EQ(TilePainter::bandCount(scene(), static_cast<int>(side * ratio), bands), bands);
      EXPECT_TRUE(painted(ratio, bands) == single);
    }
  }
}

TEST_F(TilePainterTest, APictureWithAnImageOrASmallOneIsPaintedOnTheCallingThread) {
  request("root link a; a circle 5;");
  struct Row {
    const char* what;
    int height;
    int bands;
    int expected;
  };
  // In the last row 100 / 32 leaves room for only 3 of the 8 bands asked for.
  const Row rows[] = {
      {.what = "a small scene, bands left to the painter",
       .height = 600,
       .bands = 0,
       .expected = 1},
      {.what = "bands asked for", .height = 600, .bands = 4, .expected = 4},
      {.what = "no band lower than 32 device pixels", .height = 100, .bands = 8, .expected = 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(TilePainter::bandCount(scene(), row.height, row.bands), row.expected);
  }
  engine->LoadImageA(String(KANVO_SOURCE_DIR "/demo/Cat3.bmp"));
  ASSERT_NE(engine->impl->images().find("Cat3"), nullptr);
  request("root +link cat; cat image \"Cat3\";");
  // The same height and band count gave 4 above, before the picture held an image.
  EXPECT_EQ(TilePainter::bandCount(scene(), 600, 4), 1);
}
