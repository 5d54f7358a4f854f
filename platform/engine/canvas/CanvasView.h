#pragma once

#include "client/KVIfc.h"
#include "platform/engine/canvas/CanvasInput.h"
#include "platform/engine/model/InteractiveParts.h"
#include "platform/engine/model/Scene.h"
#include "platform/engine/model/ViewMapping.h"
#include "platform/engine/model/ViewTransform.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

class QPainter;
class QRegion;

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kanvo {

// CanvasView is the drawing area of the canvas window: it paints the engine's picture and turns
// the mouse and the keyboard into engine input: a click on a detectable sub-picture, the drag
// of a draggable one, a click on empty canvas for the locator, a typed key. It holds nothing of
// the picture itself; every paint and every hit test asks the engine for the current state.
// A drag repaints only where the dragged drawing was and where it is now.
// The keyboard reaches the picture's clickable and draggable parts (InteractiveParts): Tab walks
// them in picture order (so do the arrows while no part has the keyboard) with a ring around
// the one the keyboard is on; Enter and Space click it as the mouse would at its click point;
// the arrows (with Shift, a bigger step) drag a draggable one, with the responses of a drag, and
// on a part that only takes clicks choose where on it Enter clicks, marked with a cross. A screen
// reader sees the same parts as the view's accessible children (CanvasAccessible).
class CanvasView : public QWidget {
  Q_OBJECT

public:
  /// Pixels one arrow key drags a part, and with Shift.
  static constexpr double keyStep = 8, bigKeyStep = 40;

  explicit CanvasView(KVIfc::Impl& engine, QWidget* parent = nullptr);

  /// The engine whose picture the view shows.
  [[nodiscard]] const KVIfc::Impl& source() const { return engine; }
  /// The scene of the picture as it is now (the engine's, good until the picture changes).
  [[nodiscard]] const Scene& scene() const;
  /// Root coordinates to this widget's pixels.
  [[nodiscard]] ViewMapping mapping() const;
  /// The picture at \p devicePixelRatio pixels per widget pixel.
  [[nodiscard]] QImage render(double devicePixelRatio) const;
  /// Paints the background and the picture as the view shows it, on any device: \p area of it
  /// (all of it when empty) is painted, on a raster device a large picture on every core.
  void paintPicture(QPainter& painter, const QRect& area = {}) const;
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
  /// The parts a person can click or drag, in picture order, as the view shows them now.
  [[nodiscard]] std::vector<InteractivePart> parts() const;
  /// The part the keyboard is on; "" when none.
  [[nodiscard]] const std::string& keyboardPart() const { return focusedPart; }
  /// Puts the keyboard on part \p name, giving the view the focus; false when it is no part.
  bool focusPart(const std::string& name);
  /// Does what a mouse click at part \p name's click point does; false when nothing is there
  /// to click.
  bool pressPart(const std::string& name);
  /// Drags part \p name by (\p dx, \p dy) pixels from its click point, as the mouse would
  /// (the locator: a click on empty canvas that far from it); false when it cannot move now.
  bool stepPart(const std::string& name, double dx, double dy);
  /// Where part \p name is drawn, in the view's pixels; empty when it is not drawn.
  [[nodiscard]] QRectF partExtent(const std::string& name) const;
  /// Repaints after the picture changed and tells a screen reader what changed with it.
  void pictureChanged();

signals:
  /// A click, drag or key the engine is about to get.
  void inputSeen(const CanvasInput& input);
  /// The view has painted for the first time (once in its life).
  void firstPainted();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  [[nodiscard]] QSize sizeHint() const override { return {600, 600}; }

private:
  [[nodiscard]] Vec2 rootAt(QPointF pixel) const;
  /// Where the nodes drawing sub-picture \p name, and all drawn inside them, paint.
  [[nodiscard]] QRegion drawnArea(const std::string& name) const;
  /// The pixels node \p index and all drawn inside it reach.
  [[nodiscard]] QRectF drawnBox(size_t index) const;
  /// Moves the keyboard \p by parts on; false past the first or the last.
  bool moveKeyboard(int by);
  /// The keys that act on the part the keyboard is on; false for any other key.
  bool partKey(const QKeyEvent& event);
  /// Enter on \p part: a click where the arrows aimed on it, else at its click point.
  bool clickAimed(const InteractivePart& part);
  void paintFocusRing(QPainter& painter) const;
  /// What the left button going down at \p pixel takes hold of.
  void pressAt(QPointF pixel);
  void releaseAt(QPointF pixel);
  /// A line over the picture that says what it does not show.
  void paintNotice(QPainter& painter, const QString& text) const;
  void dragTo(QPointF pixel, bool done);
  void clickAt(QPointF pixel);
  /// A click on empty canvas at \p root, for the locator.
  void locateAt(Vec2 root);
  void report(CanvasInput::Kind kind, const std::string& name, Vec2 at = {});

  KVIfc::Impl& engine;
  ViewTransform view;
  /// Where the middle button last was while it pans, if it does.
  std::optional<QPointF> panFrom;
  /// What the button went down on.
  std::string pressedName;
  int pressedNode = -1;
  bool dragging = false;
  bool moved = false;
  bool paintedOnce = false;
  Vec2 grab; ///< press point minus position, in the parent's coordinates
  Affine parentInverse;
  QPointF pressPixel;
  std::string focusedPart;
  /// Where on the part the keyboard is on Enter clicks, once the arrows moved it there from
  /// the part's click point (a part that only takes clicks: a slider, a field).
  std::optional<QPointF> aimedAt;
};

} // namespace kanvo
