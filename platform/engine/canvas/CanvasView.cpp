#include "platform/engine/canvas/CanvasView.h"

#include "platform/engine/canvas/CanvasAccessible.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/PictureRenderer.h"
#include "platform/engine/canvas/TilePainter.h"
#include "platform/engine/model/ClickPoint.h"
#include "platform/engine/model/PointReader.h"
#include "platform/engine/model/SceneBounds.h"
#include "platform/widgets/ToolkitText.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kanvo {

CanvasView::CanvasView(KVIfc::Impl& engine, QWidget* parent) : QWidget(parent), engine(engine) {
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 200);
  setAttribute(Qt::WA_OpaquePaintEvent);
  CanvasAccessible::install();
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
  // A move by whole pixels keeps what stays in view: the window system moves those pixels and
  // only the strip that comes into view is painted. A notice stays where it is, so with one
  // the whole view is painted again.
  const bool whole = dx == std::round(dx) && dy == std::round(dy);
  if (!whole || !scene().notice().empty()) return update();
  scroll(static_cast<int>(dx), static_cast<int>(dy));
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

void CanvasView::paintPicture(QPainter& painter, const QRect& area) const {
  const Scene& s = scene();
  const QRect painted = area.isEmpty() ? rect() : area & rect();
  const QPaintEngine* paintEngine = painter.paintEngine();
  if (paintEngine != nullptr && paintEngine->type() == QPaintEngine::Raster)
    TilePainter::paint(painter, painted, painter.device()->devicePixelRatioF(), Qt::white, s,
                       engine.images(), mapping());
  else {
    painter.fillRect(painted, Qt::white);
    PictureRenderer::paint(painter, s, engine.images(), mapping());
  }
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
  paintPicture(painter, event->region().boundingRect());
  paintFocusRing(painter);
  if (paintedOnce) return;
  paintedOnce = true;
  emit firstPainted();
}

void CanvasView::paintFocusRing(QPainter& painter) const {
  if (!hasFocus() || focusedPart.empty()) return;
  const QRectF box = partExtent(focusedPart);
  if (box.isEmpty()) return;
  // Two rings, the highlight inside the text colour, so it shows on any drawing under it.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
  painter.drawRect(box.adjusted(-3, -3, 3, 3));
  painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
  painter.drawRect(box.adjusted(-5, -5, 5, 5));
  // Where Enter clicks, when the arrows chose a place on the part.
  if (aimedAt) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawLine(*aimedAt - QPointF(6, 0), *aimedAt + QPointF(6, 0));
    painter.drawLine(*aimedAt - QPointF(0, 6), *aimedAt + QPointF(0, 6));
  }
  painter.restore();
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
  // The mouse takes over from the keyboard: no ring stays on a part.
  aimedAt.reset();
  if (!std::exchange(focusedPart, {}).empty()) update();
  pressAt(event->position());
}

void CanvasView::pressAt(QPointF pixel) {
  pressPixel = pixel;
  dragging = moved = false;
  pressedName.clear();
  pressedNode = -1;
  const Scene& s = scene();
  const Vec2 root = rootAt(pressPixel);
  const int target = s.hitTarget(root, ClickPoint::pickPixels / mapping().scale);
  if (target < 0) return;
  const SubPicture& part = *s.nodes()[static_cast<size_t>(target)].part;
  pressedName = part.name;
  pressedNode = target;
  if (!part.draggable) return;
  const auto inverse = s.parentTransform(target).inverse();
  if (!inverse) return;
  parentInverse = *inverse;
  const Vec2 inParent = parentInverse.apply(root);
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
  releaseAt(event->position());
}

void CanvasView::releaseAt(QPointF pixel) {
  if (dragging && moved) {
    dragTo(pixel, true);
  } else {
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
  QRegion area;
  for (size_t i = 0; i < s.nodes().size(); ++i) {
    if (s.nodes()[i].part->name != name) continue;
    // Whole pixels, and one more for the antialiasing at the edge.
    area += drawnBox(i).toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
  }
  return area;
}

QRectF CanvasView::drawnBox(size_t index) const {
  const Scene& s = scene();
  const ViewMapping view = mapping();
  QRectF box;
  for (int k = static_cast<int>(index); k < s.nodes()[index].end; ++k)
    box |= PictureRenderer::reach(s, k, engine.images(), view);
  return box;
}

void CanvasView::clickAt(QPointF pixel) {
  const Scene& s = scene();
  const Vec2 root = rootAt(pixel);
  if (!pressedName.empty()) {
    // The picture may have changed while the button was down: find the node again by name.
    int index = pressedNode;
    if (index >= static_cast<int>(s.nodes().size()) ||
        s.nodes()[static_cast<size_t>(index)].part->name != pressedName)
      index = s.nodeOf(pressedName);
    if (index < 0) return;
    const SceneNode& node = s.nodes()[static_cast<size_t>(index)];
    if (!node.part->detectable) return;
    const auto inverse = node.toRoot.inverse();
    if (!inverse) return;
    const Vec2 local = inverse->apply(root);
    report(CanvasInput::Kind::Click, node.part->name, local);
    engine.input({node.part->name, PointReader::text(local.x, local.y)});
    return;
  }
  locateAt(root);
}

void CanvasView::locateAt(Vec2 root) {
  // Nothing detectable under the mouse: the locator, if any, reports where the click was, in
  // the coordinates its own position is given in.
  const Scene& s = scene();
  const SubPicture* locator = engine.locator();
  if (locator == nullptr) return;
  const int node = s.nodeOf(locator->name);
  const auto inverse = (node >= 0 ? s.parentTransform(node) : Affine{}).inverse();
  if (!inverse) return;
  const Vec2 at = inverse->apply(root);
  // A replay clicks at a point of the locator's own drawing coordinates.
  if (node >= 0)
    if (const auto own = s.nodes()[static_cast<size_t>(node)].toRoot.inverse())
      report(CanvasInput::Kind::Click, locator->name, own->apply(root));
  engine.input({locator->name, PointReader::text(at.x, at.y)});
}

void CanvasView::report(CanvasInput::Kind kind, const std::string& name, Vec2 at) {
  emit inputSeen({kind, name, at.x, at.y});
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
  if (partKey(*event)) {
    event->accept();
    return;
  }
  const QString text = event->text();
  if (text.size() != 1 || !text[0].isPrint()) {
    QWidget::keyPressEvent(event);
    return;
  }
  report(CanvasInput::Kind::Key, text.toStdString());
  engine.keyTyped(text);
}

std::vector<InteractivePart> CanvasView::parts() const {
  const SubPicture* locator = engine.locator();
  return InteractiveParts::of(scene(), mapping(), width(), height(),
                              locator != nullptr ? locator->name : std::string());
}

QRectF CanvasView::partExtent(const std::string& name) const {
  const std::vector<InteractivePart> shown = parts();
  const int index = InteractiveParts::indexOf(shown, name);
  if (index < 0) return {};
  const InteractivePart& part = shown[static_cast<size_t>(index)];
  const QRectF box = drawnBox(static_cast<size_t>(part.node)) & QRectF(rect());
  if (!box.isEmpty()) return box;
  // Drawn too thin to have an area (a line along an axis): a box around its click point.
  const QPointF at(part.clickPixel.x, part.clickPixel.y);
  return QRectF(at - QPointF(4, 4), QSizeF(8, 8)) | box;
}

bool CanvasView::focusPart(const std::string& name) {
  if (InteractiveParts::indexOf(parts(), name) < 0) return false;
  if (name != focusedPart) aimedAt.reset();
  focusedPart = name;
  if (!hasFocus()) setFocus(Qt::OtherFocusReason);
  update();
  CanvasAccessible::focusMoved(*this);
  return true;
}

bool CanvasView::moveKeyboard(int by) {
  const std::vector<InteractivePart> shown = parts();
  if (shown.empty()) return false;
  const int at = InteractiveParts::indexOf(shown, focusedPart);
  // From no part, the first step forward lands on the first part, backward on the last.
  const int next = at < 0 ? (by > 0 ? 0 : static_cast<int>(shown.size()) - 1) : at + by;
  if (next < 0 || next >= static_cast<int>(shown.size())) return false;
  return focusPart(shown[static_cast<size_t>(next)].name);
}

bool CanvasView::pressPart(const std::string& name) {
  const std::vector<InteractivePart> shown = parts();
  const int index = InteractiveParts::indexOf(shown, name);
  if (index < 0) return false;
  const InteractivePart& part = shown[static_cast<size_t>(index)];
  const Vec2 at = part.clickPixel;
  if (!part.clickable) {
    if (!part.locator) return false;
    locateAt(mapping().toRoot(at));
    return true;
  }
  pressAt({at.x, at.y});
  releaseAt({at.x, at.y});
  return true;
}

bool CanvasView::stepPart(const std::string& name, double dx, double dy) {
  const std::vector<InteractivePart> shown = parts();
  const int index = InteractiveParts::indexOf(shown, name);
  if (index < 0) return false;
  const InteractivePart& part = shown[static_cast<size_t>(index)];
  const Vec2 at = part.clickPixel;
  if (!part.draggable) {
    // The locator moves where a click on empty canvas a step away puts it.
    if (!part.locator) return false;
    locateAt(mapping().toRoot({at.x + dx, at.y + dy}));
    return true;
  }
  pressAt({at.x, at.y});
  // The click point reaches the part by construction; anything else took hold of something
  // in front of it, which a step must not move.
  if (!dragging || pressedName != name) {
    dragging = false;
    pressedName.clear();
    return false;
  }
  moved = true;
  releaseAt({at.x + dx, at.y + dy});
  dragging = moved = false;
  pressedName.clear();
  pressedNode = -1;
  return true;
}

bool CanvasView::partKey(const QKeyEvent& event) {
  const int key = event.key();
  const bool arrow =
      key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  // Ctrl with an arrow pans the view; Alt belongs to the menus.
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const std::vector<InteractivePart> shown = parts();
  const int index = InteractiveParts::indexOf(shown, focusedPart);
  if (index < 0) return arrow && moveKeyboard(key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1);
  const InteractivePart& part = shown[static_cast<size_t>(index)];
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
    return (part.clickable || part.locator) && clickAimed(part);
  if (!arrow) return false;
  const double step = event.modifiers() & Qt::ShiftModifier ? bigKeyStep : keyStep;
  // On the screen: y grows downwards.
  const double dx = key == Qt::Key_Left ? -step : key == Qt::Key_Right ? step : 0;
  const double dy = key == Qt::Key_Up ? -step : key == Qt::Key_Down ? step : 0;
  if (part.draggable || part.locator) {
    stepPart(part.name, dx, dy);
    return true;
  }
  // A part that only takes clicks (a slider, a field): the arrows choose where on it Enter
  // clicks, as a person chooses where to click with the mouse.
  const QRectF box = partExtent(part.name);
  const QPointF from = aimedAt.value_or(QPointF(part.clickPixel.x, part.clickPixel.y));
  aimedAt = QPointF(std::clamp(from.x() + dx, box.left(), box.right()),
                    std::clamp(from.y() + dy, box.top(), box.bottom()));
  update();
  return true;
}

bool CanvasView::clickAimed(const InteractivePart& part) {
  if (!aimedAt || !part.clickable) return pressPart(part.name);
  // Where the arrows put it, kept on the part as it is now.
  const QRectF box = partExtent(part.name);
  const QPointF at(std::clamp(aimedAt->x(), box.left(), box.right()),
                   std::clamp(aimedAt->y(), box.top(), box.bottom()));
  pressAt(at);
  releaseAt(at);
  return true;
}

void CanvasView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Tab into the picture lands on its first part, Shift+Tab on its last.
  if (event->reason() == Qt::TabFocusReason) {
    focusedPart.clear();
    moveKeyboard(1);
  } else if (event->reason() == Qt::BacktabFocusReason) {
    focusedPart.clear();
    moveKeyboard(-1);
  }
  update();
}

void CanvasView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

bool CanvasView::focusNextPrevChild(bool next) {
  // Tab walks the parts first; past the last one it leaves the picture.
  if (hasFocus() && moveKeyboard(next ? 1 : -1)) return true;
  focusedPart.clear();
  update();
  return QWidget::focusNextPrevChild(next);
}

void CanvasView::pictureChanged() {
  update();
  CanvasAccessible::pictureChanged(*this);
}

} // namespace kanvo
