#pragma once

#include "client/KVIfc.h"
#include "platform/engine/model/Scene.h"
#include "platform/engine/model/ViewMapping.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>
#include <string>

// CanvasView is the drawing area of the canvas window: it paints the engine's picture and turns
// the mouse and the keyboard into engine input: a click on a detectable sub-picture, the drag
// of a draggable one, a click on empty canvas for the locator, a typed key. It holds nothing of
// the picture itself; every paint and every hit test asks the engine for the current state.
class CanvasView : public QWidget {
public:
  explicit CanvasView(KVIfc::Impl& engine, QWidget* parent = nullptr);

  /// The scene of the picture as it is now.
  [[nodiscard]] Scene scene() const;
  /// Root coordinates to this widget's pixels.
  [[nodiscard]] ViewMapping mapping() const;
  /// The picture at \p devicePixelRatio pixels per widget pixel.
  [[nodiscard]] QImage render(double devicePixelRatio) const;
  /// A pixel where a click reaches sub-picture \p name: at \p local (its own coordinates) when
  /// given, else on its drawing. Empty when it is not drawn.
  [[nodiscard]] std::optional<QPointF>
  pixelOn(const std::string& name, const std::optional<Vec2>& local = std::nullopt) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  [[nodiscard]] QSize sizeHint() const override { return {600, 600}; }

private:
  [[nodiscard]] Vec2 rootAt(QPointF pixel) const;
  void dragTo(QPointF pixel, bool done);
  void clickAt(QPointF pixel);

  KVIfc::Impl& engine;
  /// What the button went down on.
  std::string pressedName;
  int pressedNode = -1;
  bool dragging = false;
  bool moved = false;
  Vec2 grab; ///< press point minus position, in the parent's coordinates
  Affine parentInverse;
  QPointF pressPixel;
};
