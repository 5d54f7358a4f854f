/*
 * Tallies the primitives a QPainter hands over instead of rendering them. The device owns one
 * counting engine and gives it to each painter through paintEngine(). State changes reach the
 * engine through updateState(), so its stored transform takes each later point to device pixels.
 * The tallies sit in the engine and nothing resets them, so successive painters on one device add
 * up.
 */
#include "tests/engine/canvas/PaintCounter.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace kanvo {

namespace {

class CountingEngine : public QPaintEngine {
public:
  // Claiming every feature keeps QPainter from emulating missing ones, so primitives arrive
  // untransformed and as they were issued.
  CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  PaintWork work;

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }

  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyTransform) transform = state.transform();
  }

  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) see({lines[i].p1(), lines[i].p2()});
    work.lines += count;
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    see({points, points + count});
    // An open polyline of 4 points has 3 segments, a closed polygon 4; the max keeps an empty
    // polyline from adding -1.
    work.lines += mode == PolylineMode ? std::max(0, count - 1) : count;
    if (mode != PolylineMode) ++work.shapes;
  }
  void drawPoints(const QPointF* points, int count) override {
    see({points, points + count});
    work.shapes += count;
  }
  void drawPath(const QPainterPath& path) override {
    const QRectF box = path.boundingRect();
    see({box.topLeft(), box.bottomRight()});
    // Elements include the move-to and the control points, so a path of one cubic curve adds 4.
    work.lines += path.elementCount();
    ++work.shapes;
  }
  void drawEllipse(const QRectF& rect) override {
    see({rect.topLeft(), rect.bottomRight()});
    ++work.shapes;
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) see({rects[i].topLeft(), rects[i].bottomRight()});
    work.shapes += count;
  }
  // Where a text starts is not counted: a glyph larger than the canvas starts far outside it.
  void drawTextItem(const QPointF&, const QTextItem& item) override {
    ++work.texts;
    work.largestFont = std::max(work.largestFont, item.font().pixelSize());
  }
  void drawImage(const QRectF& target, const QImage&, const QRectF& source,
                 Qt::ImageConversionFlags) override {
    image(target, source);
  }
  void drawPixmap(const QRectF& target, const QPixmap&, const QRectF& source) override {
    image(target, source);
  }
  void drawTiledPixmap(const QRectF& target, const QPixmap&, const QPointF&) override {
    // The target doubles as the source: a small tile filling 100 by 50 counts as 5000 pixels.
    image(target, target);
  }

private:
  void image(const QRectF& target, const QRectF& source) {
    see({target.topLeft(), target.bottomRight()});
    ++work.images;
    const double pixels = source.width() * source.height();
    work.imagePixels += pixels;
    work.largestImage = std::max(work.largestImage, pixels);
  }
  void see(const std::vector<QPointF>& points) {
    for (const QPointF& p : points) {
      const QPointF q = transform.map(p);
      if (!std::isfinite(q.x()) || !std::isfinite(q.y())) {
        ++work.undefined;
        // Leaving at the first bad point counts the primitive once and keeps infinity out of
        // farthest.
        return;
      }
      work.farthest = std::max(work.farthest, std::max(std::fabs(q.x()), std::fabs(q.y())));
    }
  }

  QTransform transform;
};

} // namespace

PaintCounter::PaintCounter(QSize size) : size(size), engine(std::make_unique<CountingEngine>()) {}

// Defined here because the header only forward-declares QPaintEngine, which unique_ptr must see
// whole to delete.
PaintCounter::~PaintCounter() = default;

const PaintWork& PaintCounter::work() const { return static_cast<CountingEngine&>(*engine).work; }

QPaintEngine* PaintCounter::paintEngine() const { return engine.get(); }

int PaintCounter::metric(PaintDeviceMetric metric) const {
  switch (metric) {
  case PdmWidth: return size.width();
  case PdmHeight: return size.height();
  // 25.4 mm per 96 pixels in integers; multiplying first matters, as 254 / 960 alone is 0. A width
  // of 100 gives 26.
  case PdmWidthMM: return size.width() * 254 / 960;
  case PdmHeightMM: return size.height() * 254 / 960;
  case PdmNumColors: return 0;
  case PdmDepth: return 32;
  case PdmDpiX:
  case PdmDpiY:
  case PdmPhysicalDpiX:
  case PdmPhysicalDpiY: return 96;
  case PdmDevicePixelRatio: return 1;
  case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
  }
  return 0;
}

} // namespace kanvo
