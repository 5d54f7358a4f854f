#pragma once

#include <QPaintDevice>
#include <QSize>

#include <memory>

class QPaintEngine;

namespace kanvo {

/// What was handed to a PaintCounter's engine, in device pixels.
struct PaintWork {
  long lines = 0;          ///< line segments, those of polylines and polygons included
  long shapes = 0;         ///< polygons, paths, ellipses, rectangles and points drawn
  long texts = 0;          ///< text items
  long images = 0;         ///< images and pixmaps drawn
  double imagePixels = 0;  ///< source pixels of those images, summed
  double largestImage = 0; ///< source pixels of the largest of them
  int largestFont = 0;     ///< the largest font's pixel size, before the painter enlarges it
  double farthest = 0;     ///< the largest coordinate (along either axis) apart from texts
  long undefined = 0;      ///< primitives with an infinite or undefined coordinate
};

// PaintCounter is a paint device that draws nothing and counts what a painter hands to its
// engine: how many lines and shapes, how many image pixels, how far out the coordinates reach.
// A test paints on it to bound the work of a paint without timing anything.
class PaintCounter : public QPaintDevice {
public:
  explicit PaintCounter(QSize size);
  ~PaintCounter() override;

  [[nodiscard]] const PaintWork& work() const;
  QPaintEngine* paintEngine() const override;

protected:
  int metric(PaintDeviceMetric metric) const override;

private:
  QSize size;
  std::unique_ptr<QPaintEngine> engine;
};

} // namespace kanvo
