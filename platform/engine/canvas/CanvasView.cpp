/*
 * Paints the engine's scene through a ViewMapping made afresh from the zoom, the pan and the
 * engine's animation offset, and takes mouse pixels back to picture coordinates through the same
 * mapping. A left press stores what it hit, moves drag it if it is draggable, and the release
 * either ends the drag or counts as a click. The stored press is therefore meaningful only until
 * the release, which clears it. Reports to the observer go out before the matching engine call.
 */
#include "platform/engine/canvas/CanvasView.h"

#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/PictureRenderer.h"
#include "platform/engine/model/ClickPoint.h"
#include "platform/engine/model/PointReader.h"
#include "platform/engine/model/SceneBounds.h"
#include "platform/framework/ToolkitText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kanvo {

CanvasView::CanvasView(KVIfc::Impl& engine, QWidget* parent) : QWidget(parent), engine(engine) {
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 200);
  // Qt does not erase the background first, so paintPicture has to fill the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

const Scene& CanvasView::scene() const { return engine.scene(); }

ViewMapping CanvasView::mapping() const {
  return view.mapping(width(), height(), engine.viewOffsetX(), engine.viewOffsetY());
}

void CanvasView::zoomIn() { zoomAt(ViewTransform::step, QPointF(width() / 2.0, height() / 2.0)); }

void CanvasView::zoomOut() {
  zoomAt(1 / ViewTransform::step, QPointF(width() / 2.0, height() / 2.0));
}

void CanvasView::zoomAt(double factor, QPointF pixel) {
  view.zoomAt(factor, pixel.x(), pixel.y(), width(), height(), engine.viewOffsetX(),
              engine.viewOffsetY());
  update();
}

void CanvasView::panBy(double dx, double dy) {
  view.panBy(dx, dy);
  update();
}

void CanvasView::fitPicture() {
  // An empty picture has no bounds to fit, so the view goes back to its first state. Unlike
  // resetView, this leaves the engine's animation offset alone and passes it to the fit.
  if (const auto bounds = SceneBounds::of(scene()))
    view.fit(bounds->left, bounds->bottom, bounds->right, bounds->top, width(), height(),
             engine.viewOffsetX(), engine.viewOffsetY());
  else
    view.reset();
  update();
}

void CanvasView::resetView() {
  view.reset();
  engine.resetViewOffset();
  update();
}

QImage CanvasView::render(double devicePixelRatio) const {
  // The image is sized in device pixels, so a 600 by 600 view at ratio 2 gives 1200 by 1200.
  // Setting the ratio on the image lets the painter go on working in widget pixels.
  QImage image(size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  QPainter painter(&image);
  paintPicture(painter);
  return image;
}

void CanvasView::paintPicture(QPainter& painter) const {
  painter.fillRect(rect(), Qt::white);
  const Scene& s = scene();
  PictureRenderer::paint(painter, s, engine.images(), mapping());
  // Painted last, so that the notice lies over the picture.
  const std::string notice = s.notice();
  if (!notice.empty()) paintNotice(painter, ToolkitText::shown(notice));
}

void CanvasView::paintNotice(QPainter& painter, const QString& text) const {
  const QRect area = rect().adjusted(8, 8, -8, -8);
  const QRect needed = painter.fontMetrics().boundingRect(area, Qt::TextWordWrap, text);
  const QRect box = needed.adjusted(-4, -3, 4, 3);
  painter.save();
  painter.setPen(QColor(128, 0, 0));
  painter.setBrush(QColor(255, 250, 180));
  painter.drawRect(box);
  painter.drawText(needed, Qt::TextWordWrap, text);
  painter.restore();
}

void CanvasView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The renderer draws only what lies in the clip: after a drag, where the dragged drawing was
  // and where it is.
  painter.setClipRegion(event->region());
  paintPicture(painter);
}

Vec2 CanvasView::rootAt(QPointF pixel) const { return mapping().toRoot({pixel.x(), pixel.y()}); }

std::optional<QPointF> CanvasView::pixelOn(const std::string& name,
                                           const std::optional<Vec2>& local) const {
  const auto at = ClickPoint::on(scene(), mapping(), name, local);
  if (!at) return std::nullopt;
  return QPointF(at->x, at->y);
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
  // Any click on the picture gives it the keys, wherever they were typed before.
  setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::MiddleButton) {
    panFrom = event->position();
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  pressPixel = event->position();
  // Until the checks below succeed, the press counts as a plain click on empty canvas.
  dragging = moved = false;
  pressedName.clear();
  pressedNode = -1;
  const Scene& s = scene();
  const Vec2 root = rootAt(pressPixel);
  // Dividing by the scale turns a tolerance in pixels into root units, so the reach of a click
  // looks the same at any zoom.
  const int target = s.hitTarget(root, ClickPoint::pickPixels / mapping().scale);
  if (target < 0) return;
  const SubPicture& part = *s.nodes()[static_cast<size_t>(target)].part;
  pressedName = part.name;
  pressedNode = target;
  // The name is stored already, so a part that cannot be dragged still gets its click on release.
  if (!part.draggable) return;
  const auto inverse = s.parentTransform(target).inverse();
  if (!inverse) return;
  parentInverse = *inverse;
  const Vec2 inParent = parentInverse.apply(root);
  // Pressing at (12, 9) on a part positioned at (10, 5) gives a grab of (2, 4); moving to (20, 9)
  // then puts the part at (18, 5), and it does not jump to the mouse.
  grab = {inParent.x - part.posX, inParent.y - part.posY};
  dragging = true;
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
  if (panFrom && (event->buttons() & Qt::MiddleButton)) {
    // This local is the distance since the last event and hides the member flag of the same name.
    // Advancing panFrom each time keeps the pan from adding up the same distance twice.
    const QPointF moved = event->position() - *panFrom;
    panFrom = event->position();
    panBy(moved.x(), moved.y());
    return;
  }
  if (!dragging || !(event->buttons() & Qt::LeftButton)) return;
  // A move event without real displacement does not turn a click into a drag. Once the flag is
  // set, coming back to the press point remains a drag.
  if (!moved && (event->position() - pressPixel).manhattanLength() < 1e-9) return;
  moved = true;
  dragTo(event->position(), false);
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    panFrom.reset();
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  if (dragging && moved) {
    dragTo(event->position(), true);
  } else {
    // The press point is used, not the release point, so sliding off a part that is not draggable
    // still clicks where the button went down.
    clickAt(pressPixel);
  }
  dragging = moved = false;
  pressedName.clear();
  pressedNode = -1;
}

void CanvasView::dragTo(QPointF pixel, bool done) {
  const Vec2 inParent = parentInverse.apply(rootAt(pixel));
  // Only the final position is reported; the steps on the way go to the engine alone.
  if (done)
    report(CanvasInput::Kind::Drag, pressedName, {inParent.x - grab.x, inParent.y - grab.y});
  // Has to be measured before the engine moves the part, or the old place would not be repainted.
  const QRegion before = drawnArea(pressedName);
  if (engine.dragged(pressedName, inParent.x - grab.x, inParent.y - grab.y, done))
    update(before + drawnArea(pressedName));
}

QRegion CanvasView::drawnArea(const std::string& name) const {
  const Scene& s = scene();
  const ViewMapping view = mapping();
  QRegion area;
  for (size_t i = 0; i < s.nodes().size(); ++i) {
    // One name may be drawn by several nodes. Each node's contents follow it up to its end index,
    // so the inner loop covers the whole subtree.
    if (s.nodes()[i].part->name != name) continue;
    QRectF box;
    for (int k = static_cast<int>(i); k < s.nodes()[i].end; ++k)
      box |= PictureRenderer::reach(s, k, engine.images(), view);
    // Whole pixels, and one more for the antialiasing at the edge.
    area += box.toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
  }
  return area;
}

void CanvasView::clickAt(QPointF pixel) {
  const Scene& s = scene();
  const Vec2 root = rootAt(pixel);
  if (!pressedName.empty()) {
    // The picture may have changed while the button was down: find the node again by name.
    int index = pressedNode;
    // The pressed index is kept while it still carries the name, so among several drawings of one
    // sub-picture the one actually pressed gets the click.
    if (index >= static_cast<int>(s.nodes().size()) ||
        s.nodes()[static_cast<size_t>(index)].part->name != pressedName)
      index = s.nodeOf(pressedName);
    if (index < 0) return;
    const SceneNode& node = s.nodes()[static_cast<size_t>(index)];
    // A part that was hit but is not detectable swallows the click; the locator does not get it.
    if (!node.part->detectable) return;
    const auto inverse = node.toRoot.inverse();
    if (!inverse) return;
    const Vec2 local = inverse->apply(root);
    report(CanvasInput::Kind::Click, node.part->name, local);
    engine.input({node.part->name, PointReader::text(local.x, local.y)});
    return;
  }
  // Nothing detectable under the mouse: the locator, if any, reports where the click was, in
  // the coordinates its own position is given in.
  const SubPicture* locator = engine.locator();
  if (locator == nullptr) return;
  const int node = s.nodeOf(locator->name);
  // A locator that is not drawn has no node, so a default Affine takes the place of its parent's
  // transform. The engine still gets the click, but nothing is reported, as there are no drawing
  // coordinates to give.
  const auto inverse = (node >= 0 ? s.parentTransform(node) : Affine{}).inverse();
  if (!inverse) return;
  const Vec2 at = inverse->apply(root);
  // A replay clicks at a point of the locator's own drawing coordinates.
  if (node >= 0)
    if (const auto own = s.nodes()[static_cast<size_t>(node)].toRoot.inverse())
      report(CanvasInput::Kind::Click, locator->name, own->apply(root));
  engine.input({locator->name, PointReader::text(at.x, at.y)});
}

void CanvasView::report(CanvasInput::Kind kind, const std::string& name, Vec2 at) const {
  if (inputSeen) inputSeen({kind, name, at.x, at.y});
}

void CanvasView::wheelEvent(QWheelEvent* event) {
  // One notch of an ordinary wheel (120 eighths of a degree) is one zoom step.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return;
  // Two notches zoom by the step squared, one notch back by its inverse, and a fine wheel's 60
  // units by its square root.
  zoomAt(std::pow(ViewTransform::step, notches), event->position());
  event->accept();
}

void CanvasView::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Arrow keys carry no text and Enter carries a control character, so both are left to QWidget.
  if (text.size() != 1 || !text[0].isPrint()) {
    QWidget::keyPressEvent(event);
    return;
  }
  report(CanvasInput::Kind::Key, text.toStdString());
  engine.keyTyped(text);
}

} // namespace kanvo
