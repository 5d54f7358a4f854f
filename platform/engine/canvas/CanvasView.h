#pragma once

#include "client/KVIfc.h"
#include "platform/engine/canvas/CanvasInput.h"
#include "platform/engine/model/Scene.h"
#include "platform/engine/model/ViewMapping.h"
#include "platform/engine/model/ViewTransform.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

class QPainter;
class QRegion;

#include <functional>
#include <optional>
#include <string>

namespace kanvo {

// CanvasView is the drawing area of the canvas window: it paints the engine's picture and turns
// the mouse and the keyboard into engine input: a click on a detectable sub-picture, the drag
// of a draggable one, a click on empty canvas for the locator, a typed key. It holds nothing of
// the picture itself; every paint and every hit test asks the engine for the current state.
// A drag repaints only where the dragged drawing was and where it is now.
class CanvasView : public QWidget {
public:
  explicit CanvasView(KVIfc::Impl& engine, QWidget* parent = nullptr);

  /// The engine whose picture the view shows.
  [[nodiscard]] const KVIfc::Impl& source() const { return engine; }
  /// The scene of the picture as it is now (the engine's, good until the picture changes).
  [[nodiscard]] const Scene& scene() const;
  /// Root coordinates to this widget's pixels.
  [[nodiscard]] ViewMapping mapping() const;
  /// The picture at \p devicePixelRatio pixels per widget pixel.
  [[nodiscard]] QImage render(double devicePixelRatio) const;
  /// Paints the background and the picture as the view shows it, on any device.
  void paintPicture(QPainter& painter) const;
  /// A pixel where a click reaches sub-picture \p name: at \p local (its own coordinates) when
  /// given, else on its drawing. Empty when it is not drawn.
  [[nodiscard]] std::optional<QPointF>
  pixelOn(const std::string& name, const std::optional<Vec2>& local = std::nullopt) const;

  /// One zoom step in or out about the centre of the view.
  void zoomIn();
  void zoomOut();
  /// Zooms by \p factor keeping the picture point under \p pixel in place.
  void zoomAt(double factor, QPointF pixel);
  /// Moves the picture by (\p dx, \p dy) pixels.
  void panBy(double dx, double dy);
  /// Shows the whole picture as large as it fits.
  void fitPicture();
  /// Exactly the first view: no zoom, no pan, no animation offset.
  void resetView();
  /// True at the first view (the animation offset aside).
  [[nodiscard]] bool atFirstView() const { return view.isFirstView(); }
  /// Called with every click, drag and key the engine is about to get; empty stops it.
  void onInput(std::function<void(const CanvasInput&)> observer) {
    inputSeen = std::move(observer);
  }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  [[nodiscard]] QSize sizeHint() const override { return {600, 600}; }

private:
  [[nodiscard]] Vec2 rootAt(QPointF pixel) const;
  /// Where the nodes drawing sub-picture \p name, and all drawn inside them, paint.
  [[nodiscard]] QRegion drawnArea(const std::string& name) const;
  /// A line over the picture that says what it does not show.
  void paintNotice(QPainter& painter, const QString& text) const;
  void dragTo(QPointF pixel, bool done);
  void clickAt(QPointF pixel);
  void report(CanvasInput::Kind kind, const std::string& name, Vec2 at = {}) const;

  KVIfc::Impl& engine;
  ViewTransform view;
  std::function<void(const CanvasInput&)> inputSeen;
  /// Where the middle button last was while it pans, if it does.
  std::optional<QPointF> panFrom;
  /// What the button went down on.
  std::string pressedName;
  int pressedNode = -1;
  bool dragging = false;
  bool moved = false;
  Vec2 grab; ///< press point minus position, in the parent's coordinates
  Affine parentInverse;
  QPointF pressPixel;
};

} // namespace kanvo
