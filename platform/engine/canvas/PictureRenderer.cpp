#include "platform/engine/canvas/PictureRenderer.h"

#include "platform/engine/model/RectClip.h"
#include "platform/widgets/ToolkitText.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace kanvo {

namespace {

QColor colourOf(std::string_view name) {
  static const std::map<std::string, QColor, std::less<>> colours = {
      {"black", QColor(0, 0, 0)},          {"red", QColor(220, 0, 0)},
      {"green", QColor(0, 170, 0)},        {"blue", QColor(0, 0, 230)},
      {"pink", QColor(230, 0, 200)},       {"cyan", QColor(0, 200, 220)},
      {"yellow", QColor(240, 220, 0)},     {"white", QColor(255, 255, 255)},
      {"darkred", QColor(128, 0, 0)},      {"darkgreen", QColor(0, 100, 0)},
      {"darkblue", QColor(0, 0, 128)},     {"darkpink", QColor(128, 0, 110)},
      {"darkcyan", QColor(0, 110, 128)},   {"darkyellow", QColor(128, 118, 0)},
      {"darkgrey", QColor(90, 90, 90)},    {"palegrey", QColor(200, 200, 200)},
      {"palered", QColor(255, 170, 170)},  {"palegreen", QColor(170, 240, 170)},
      {"paleblue", QColor(170, 190, 255)}, {"palepink", QColor(255, 190, 240)},
      {"palecyan", QColor(180, 245, 250)}, {"paleyellow", QColor(255, 250, 180)},
  };
  const auto it = colours.find(name);
  return it == colours.end() ? QColor(Qt::transparent) : it->second;
}

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool finite(const std::vector<Vec2>& points) {
  return std::all_of(points.begin(), points.end(), [](Vec2 p) { return finite(p); });
}

bool finite(const QTransform& t) {
  return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) &&
         std::isfinite(t.m22()) && std::isfinite(t.dx()) && std::isfinite(t.dy());
}

QPointF qpoint(Vec2 p) { return {p.x, p.y}; }

QPolygonF qpolygon(const std::vector<Vec2>& points) {
  QPolygonF out;
  out.reserve(static_cast<qsizetype>(points.size()));
  for (const Vec2& p : points) out << qpoint(p);
  return out;
}

// What one paint may change, in the painter's coordinates: the device, cut down by the clip in
// force (the windows around a node). Every loop of the renderer runs over this area, never over
// the size of the picture, whose coordinates may reach far beyond any screen.
struct Visible {
  QRectF area;                ///< what can be seen
  ClipRect guard;             ///< a little larger: what is cut away beyond it is never seen
  ClipRect curveGuard;        ///< twice the device's size around it, whatever the clip
  double pixelSize = 1;       ///< the length of one pixel of the painter's device
  double devicePixelSize = 1; ///< the length of one pixel the engine really paints
  bool empty() const { return area.isEmpty(); }
};

// Outside what is seen, lines may still be widened by their pen; a cut beyond this margin is
// never visible.
constexpr double guardMargin = 64;

Visible visibleArea(const QPainter& painter) {
  Visible v;
  // The device the engine really paints on: for a widget, the window's backing store, which
  // the device transform reaches (with the screen's pixel ratio and the widget's offset).
  const QPaintDevice* device =
      painter.paintEngine() != nullptr ? painter.paintEngine()->paintDevice() : painter.device();
  if (device == nullptr) return v;
  const QTransform& toDevice = painter.deviceTransform();
  bool invertible = false;
  const QTransform fromDevice = toDevice.inverted(&invertible);
  const double logical = std::sqrt(std::fabs(painter.worldTransform().determinant()));
  const double physical = std::sqrt(std::fabs(toDevice.determinant()));
  if (!invertible || !finite(fromDevice) || !(logical > 0) || !(physical > 0)) return v;
  v.pixelSize = 1 / logical;
  v.devicePixelSize = 1 / physical;
  const QRectF whole = fromDevice.mapRect(QRectF(0, 0, device->width(), device->height()));
  v.area = whole;
  if (painter.hasClipping()) v.area &= painter.clipBoundingRect();
  const double margin = guardMargin * v.pixelSize;
  v.guard = {v.area.left() - margin, v.area.top() - margin, v.area.right() + margin,
             v.area.bottom() + margin};
  const double reachOut = 2 * std::max(whole.width(), whole.height());
  v.curveGuard = {whole.left() - reachOut, whole.top() - reachOut, whole.right() + reachOut,
                  whole.bottom() + reachOut};
  return v;
}

bool overlaps(const ClipRect& a, const ClipRect& b) {
  return a.right >= b.left && a.left <= b.right && a.bottom >= b.top && a.top <= b.bottom;
}

bool within(const ClipRect& box, const ClipRect& guard) {
  return box.left >= guard.left && box.right <= guard.right && box.top >= guard.top &&
         box.bottom <= guard.bottom;
}

// The pixels of a line or an area, cut down to what can be seen.
std::vector<std::vector<Vec2>> visibleRuns(const std::vector<Vec2>& pixels, bool closed,
                                           const Visible& visible) {
  if (pixels.empty() || visible.empty()) return {};
  const ClipRect box = RectClip::bounds(pixels);
  if (!overlaps(box, visible.guard)) return {};
  if (within(box, visible.guard)) return {pixels};
  if (!closed) return RectClip::polyline(pixels, visible.guard);
  std::vector<Vec2> cut = RectClip::polygon(pixels, visible.guard);
  if (cut.size() < 3) return {};
  return {std::move(cut)};
}

std::vector<Vec2> toPixels(const ViewMapping& view, const std::vector<Vec2>& points) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (const Vec2& p : points) out.push_back(view.toPixel(p));
  return out;
}

bool pinPoint(std::string_view style) {
  return style == "point" || style == "cross" || style == "diamond";
}

Qt::PenStyle penStyle(std::string_view style) {
  if (style == "dot") return Qt::DotLine;
  if (style == "dash") return Qt::DashLine;
  if (style == "dotdash") return Qt::DashDotLine;
  if (style == "none" || pinPoint(style)) return Qt::NoPen;
  return Qt::SolidLine;
}

void drawMarker(QPainter& painter, QPointF at, std::string_view style, const QColor& colour) {
  constexpr double r = 3;
  painter.setPen(QPen(colour, 1.2));
  if (style == "point") {
    painter.setBrush(colour);
    painter.drawEllipse(at, 1.8, 1.8);
  } else if (style == "cross") {
    painter.drawLine(at + QPointF(-r, -r), at + QPointF(r, r));
    painter.drawLine(at + QPointF(-r, r), at + QPointF(r, -r));
  } else {
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF{at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r),
                                  at + QPointF(-r, 0)});
  }
}

// Lines at \p spacing across [from, to] (one axis) on the grid that starts at \p origin, only
// where they can be seen. The count is fixed before the loop, so every step advances.
template <class Draw>
void hatchLines(double origin, double spacing, double from, double to, Draw draw) {
  if (!(to >= from) || !(spacing > 0)) return;
  const double first = origin + std::ceil((from - origin) / spacing) * spacing;
  if (!std::isfinite(first) || first > to) return;
  const double count = std::floor((to - first) / spacing) + 1;
  if (!(count >= 1)) return;
  const long lines = static_cast<long>(std::min(count, 1e6));
  for (long i = 0; i < lines; ++i) draw(first + static_cast<double>(i) * spacing);
}

// Hatching at the tile spacing, in picture units, clipped to the area.
void hatch(QPainter& painter, const QPolygonF& area, const Attributes& attributes,
           const ViewMapping& view, const QColor& colour, const Visible& visible) {
  const std::string_view render = attributes.render;
  if (render == "solid") {
    QColor fill = colour;
    fill.setAlpha(110);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPolygon(area);
    return;
  }
  // Never closer than two device pixels: finer hatching would only be a grey area.
  const double tile = attributes.tile > 0 ? attributes.tile : 4;
  const double spacing = std::max(2.0 * visible.pixelSize, std::max(2.0, tile * view.scale));
  const QRectF box = area.boundingRect();
  const QRectF seen = box & visible.area;
  if (seen.isEmpty() || !std::isfinite(spacing)) return;
  painter.save();
  QPainterPath clip;
  clip.addPolygon(area);
  painter.setClipPath(clip, Qt::IntersectClip);
  painter.setPen(QPen(colour, 0.8));
  if (render == "vert" || render == "cross")
    hatchLines(box.left(), spacing, seen.left(), seen.right(), [&](double x) {
      painter.drawLine(QPointF(x, seen.top()), QPointF(x, seen.bottom()));
    });
  if (render == "horiz" || render == "cross")
    hatchLines(box.top(), spacing, seen.top(), seen.bottom(), [&](double y) {
      painter.drawLine(QPointF(seen.left(), y), QPointF(seen.right(), y));
    });
  painter.restore();
}

// The pixel transform of the unit circle an outline follows, when the curve itself can be
// drawn: a solid line (a dashed one keeps the polygon's dash phase) no farther out than twice
// the device's size; larger ones are cut down as polygons like any area. Whether it is near
// enough is not a matter of the clip, so a paint of part of the canvas draws the curve as a
// paint of all of it does.
std::optional<QTransform> ellipseInPixels(const Outline& outline, const Attributes& attributes,
                                          const ViewMapping& view, const Visible& visible) {
  if (!outline.ellipse || penStyle(attributes.style) != Qt::SolidLine) return std::nullopt;
  const Affine& e = *outline.ellipse;
  // Root's y points up, the pixels' y down.
  const QTransform t(view.scale * e.a, -view.scale * e.b, view.scale * e.c, -view.scale * e.d,
                     view.originX + view.scale * e.tx, view.originY - view.scale * e.ty);
  if (!finite(t)) return std::nullopt;
  const double halfX = std::hypot(t.m11(), t.m21()), halfY = std::hypot(t.m12(), t.m22());
  const ClipRect box{t.dx() - halfX, t.dy() - halfY, t.dx() + halfX, t.dy() + halfY};
  if (!within(box, visible.curveGuard)) return std::nullopt;
  return t;
}

// The curve of a circle, drawn as what it is: an upright ellipse when the transform keeps its
// axes upright, else the unit circle's path taken to the pixels.
void drawEllipse(QPainter& painter, const QTransform& t) {
  const double upright = std::fabs(t.m11()) + std::fabs(t.m22());
  const double turned = std::fabs(t.m12()) + std::fabs(t.m21());
  const QPointF centre(t.dx(), t.dy());
  if (turned <= 1e-9 * upright)
    return painter.drawEllipse(centre, std::fabs(t.m11()), std::fabs(t.m22()));
  if (upright <= 1e-9 * turned)
    return painter.drawEllipse(centre, std::fabs(t.m21()), std::fabs(t.m12()));
  QPainterPath unit;
  unit.addEllipse(QPointF(0, 0), 1, 1);
  painter.drawPath(t.map(unit));
}

QPen linePen(const QColor& colour, std::string_view style) {
  return QPen(colour, 1.4, penStyle(style), Qt::RoundCap, Qt::RoundJoin);
}

// One run of a line or an area, in pixels near what is seen.
void drawRun(QPainter& painter, const QPolygonF& points, const Outline& outline,
             const Attributes& attributes, const ViewMapping& view, const QColor& colour,
             const Visible& visible) {
  if (outline.closed && attributes.render != "none")
    hatch(painter, points, attributes, view, colour, visible);
  painter.setPen(linePen(colour, attributes.style));
  painter.setBrush(Qt::NoBrush);
  if (outline.closed)
    painter.drawPolygon(points);
  else if (points.size() == 1)
    painter.drawPoint(points.front());
  else
    painter.drawPolyline(points);
}

void drawOutline(QPainter& painter, const Outline& outline, const SceneNode& node,
                 const ViewMapping& view, const QColor& colour, const Visible& visible) {
  const Attributes& attributes = node.attributes;
  const std::vector<Vec2> pixels = toPixels(view, outline.points);
  if (pixels.empty() || !finite(pixels)) return;
  if (const auto curve = ellipseInPixels(outline, attributes, view, visible)) {
    if (attributes.render != "none")
      hatch(painter, qpolygon(pixels), attributes, view, colour, visible);
    painter.setPen(linePen(colour, attributes.style));
    painter.setBrush(Qt::NoBrush);
    return drawEllipse(painter, *curve);
  }
  const ClipRect box = RectClip::bounds(pixels);
  if (!overlaps(box, visible.guard)) return;
  if (pinPoint(attributes.style)) {
    // Only the points themselves are marked: those cut in are not among them. An area is
    // still hatched where it can be seen.
    if (outline.closed && attributes.render != "none")
      for (const std::vector<Vec2>& run : visibleRuns(pixels, true, visible))
        hatch(painter, qpolygon(run), attributes, view, colour, visible);
    for (const Vec2& p : pixels)
      if (visible.area.adjusted(-8, -8, 8, 8).contains(qpoint(p)))
        drawMarker(painter, qpoint(p), attributes.style, colour);
    return;
  }
  // Wholly near what is seen, the pixels are drawn as they are; otherwise they are cut down.
  if (within(box, visible.guard))
    return drawRun(painter, qpolygon(pixels), outline, attributes, view, colour, visible);
  for (const std::vector<Vec2>& run : visibleRuns(pixels, outline.closed, visible))
    drawRun(painter, qpolygon(run), outline, attributes, view, colour, visible);
}

// Above this pixel size a font is drawn at this size and enlarged by the painter: font sizes
// are whole numbers, and glyphs this large are drawn as outlines anyway.
constexpr int largestFont = 1024;

QFont fontOf(std::string_view name, int pixels) {
  QFont font;
  if (name == "bold")
    font.setBold(true);
  else if (name == "italic")
    font.setItalic(true);
  else if (name == "fixed")
    font.setStyleHint(QFont::Monospace), font.setFamily("monospace");
  else if (!name.empty())
    font.setFamily(ToolkitText::shown(name));
  font.setPixelSize(pixels);
  return font;
}

// The font of the text drawn last in one paint, made again only when another is asked for:
// texts in a row mostly share one, and a font made afresh costs the painter a search for its
// glyphs.
class LastFont {
public:
  const QFont& of(std::string_view name, int pixels) {
    if (pixels != lastPixels || name != lastName) {
      last = fontOf(name, pixels);
      lastName = name;
      lastPixels = pixels;
    }
    return last;
  }

private:
  std::string lastName;
  int lastPixels = 0;
  QFont last;
};

// One text of a node: its own text, its larger text or its label.
struct NodeText {
  const std::string& text;
  QPointF at;    ///< the middle of the text, in pixels
  double pixels; ///< its height
  std::string_view font;
  QColor colour;
};

// The pixels of the program's font, and how much larger than a usual 10-point desktop font at
// 96 dots an inch (13 pixels) it is, never less than 1.
double fontPixels() { return QFontInfo(QGuiApplication::font()).pixelSize(); }
double fontScale() { return std::max(1.0, fontPixels() / 13.0); }

// Hands each text node \p node shows to \p use, in drawing order.
template <class Use>
void eachText(const SceneNode& node, const ViewMapping& view, const QColor& colour, Use use) {
  static constexpr std::string_view labelFont{};
  const SubPicture& part = *node.part;
  const QPointF origin = qpoint(view.toPixel(node.toRoot.apply({0, 0})));
  const double unit = node.toRoot.size() * view.scale;
  const std::string_view font = node.attributes.font;
  // A text is the picture's: it grows and shrinks with the view, but is never drawn smaller than
  // the program's font, so a caption stays readable when a larger font leaves the canvas less
  // room (QT_FONT_DPI) or the view is zoomed out.
  const double least = fontPixels();
  const double scale = fontScale();
  if (part.text)
    use(NodeText{*part.text, origin, std::max(Scene::textHeight * unit, least), font, colour});
  if (part.extras().text2)
    use(NodeText{*part.extras().text2, origin,
                 std::max(Scene::textHeight * 1.5 * unit, 1.5 * least), font, colour});
  const SubPicture::Extras& more = part.extras();
  const std::string& label = more.state.empty() ? more.label : more.state;
  // A label is small print beside its part, as large as the font allows and dark enough to
  // read on the canvas's white (7:1).
  if (!label.empty())
    use(NodeText{label, origin + QPointF(0, (10 + 0.5 * unit) * scale), 11 * scale, labelFont,
                 QColor(90, 90, 90)});
}

// Where a text is laid out: a box 4000 pixels wide around its point, which cuts it, at a
// whole font size that the painter enlarges beyond the largest.
struct TextBox {
  QRectF box;
  int size = 1;
  double enlarged = 1;
};

std::optional<TextBox> textBox(const NodeText& t) {
  if (!std::isfinite(t.pixels) || !std::isfinite(t.at.x()) || !std::isfinite(t.at.y()))
    return std::nullopt;
  TextBox out;
  out.box = QRectF(t.at.x() - 2000, t.at.y() - t.pixels, 4000, 2 * t.pixels);
  out.size = t.pixels < largestFont ? std::max(1, static_cast<int>(t.pixels + 0.5)) : largestFont;
  out.enlarged = t.pixels < largestFont ? 1 : t.pixels / largestFont;
  return out;
}

void drawText(QPainter& painter, const NodeText& t, const Visible& visible, LastFont& fonts) {
  const auto laid = textBox(t);
  if (!laid || !laid->box.intersects(visible.area)) return;
  const double enlarged = laid->enlarged;
  const int size = laid->size;
  // Only the transform is given back: every drawing sets its own pen and font.
  const QTransform before = painter.transform();
  painter.translate(t.at);
  if (enlarged != 1) painter.scale(enlarged, enlarged);
  painter.setFont(fonts.of(t.font, size));
  painter.setPen(t.colour);
  painter.drawText(QRectF(-2000 / enlarged, -size, 4000 / enlarged, 2.0 * size), Qt::AlignCenter,
                   ToolkitText::shown(t.text));
  painter.setTransform(before);
}

// The pixels a text can change: as wide as it is set, with room for slanted or overhanging
// glyphs, within its box.
QRectF textReach(const NodeText& t, LastFont& fonts) {
  const auto laid = textBox(t);
  if (!laid) return {};
  const QFontMetricsF metrics(fonts.of(t.font, laid->size));
  const double width = std::min(
      laid->box.width(), metrics.horizontalAdvance(ToolkitText::shown(t.text)) * laid->enlarged);
  const double pad = laid->size * laid->enlarged / 2;
  return QRectF(t.at.x() - width / 2 - pad, laid->box.top(), width + 2 * pad, laid->box.height());
}

// The crossed frame that shows where an image not loaded yet will appear.
void drawPlaceholder(QPainter& painter, const QTransform& map, double w, double h,
                     const Visible& visible) {
  auto at = [&](double x, double y) {
    const QPointF p = map.map(QPointF(x, y));
    return Vec2{p.x(), p.y()};
  };
  const Vec2 a = at(0, 0), b = at(w, 0), c = at(w, h), d = at(0, h);
  painter.setPen(QPen(Qt::gray, 0));
  painter.setBrush(Qt::NoBrush);
  for (const auto& line : {std::vector<Vec2>{a, b, c, d, a}, {a, c}, {b, d}})
    for (const std::vector<Vec2>& run : RectClip::polyline(line, visible.guard))
      painter.drawPolyline(qpolygon(run));
}

// Where the pixels of a w x h image shown by \p node land on the painter.
QTransform imageMap(const SceneNode& node, const ViewMapping& view, double w, double h,
                    double factor) {
  // Image pixel (u, v) lies at (factor (u - w/2), factor (h/2 - v)) in the sub-picture.
  auto at = [&](double u, double v) {
    return view.toPixel(node.toRoot.apply({factor * (u - w / 2), factor * (h / 2 - v)}));
  };
  const Vec2 p00 = at(0, 0), p10 = at(1, 0), p01 = at(0, 1);
  return {p10.x - p00.x, p10.y - p00.y, p01.x - p00.x, p01.y - p00.y, p00.x, p00.y};
}

// True when image \p name of \p node hides everything that can be seen: loaded, without
// transparency, in no window, and covering the whole visible area (turned or not).
bool hidesAll(const ImageStore& images, const std::string& name, const SceneNode& node,
              const ViewMapping& view, double factor, const Visible& visible) {
  const QImage* image = images.find(name);
  if (image == nullptr || image->hasAlphaChannel() || !node.clips.empty()) return false;
  const QRectF pixels(0, 0, image->width(), image->height());
  const QTransform map = imageMap(node, view, pixels.width(), pixels.height(), factor);
  bool invertible = false;
  const QTransform toImage = map.inverted(&invertible);
  if (!finite(map) || !invertible || !finite(toImage)) return false;
  // A pixel's margin: the image's edges may be blended with what lies below.
  const QRectF seen = visible.area.adjusted(-1, -1, 1, 1);
  for (const QPointF& corner :
       {seen.topLeft(), seen.topRight(), seen.bottomLeft(), seen.bottomRight()})
    if (!pixels.contains(toImage.map(corner))) return false;
  return true;
}

// The first node whose drawing can be seen: all below one whose image hides the whole canvas
// are hidden, however many there are.
int firstSeen(const Scene& scene, const ImageStore& images, const ViewMapping& view,
              const Visible& visible) {
  for (int i = static_cast<int>(scene.nodes().size()) - 1; i > 0; --i) {
    const SceneNode& node = scene.nodes()[static_cast<size_t>(i)];
    const SubPicture& part = *node.part;
    if ((part.image && hidesAll(images, *part.image, node, view, 1, visible)) ||
        (part.extras().image2 && hidesAll(images, *part.extras().image2, node, view, 2, visible)))
      return i;
  }
  return 0;
}

// Draws only the part of the image that can be seen, and a large image shown small from a copy
// scaled down once (kept by the image store), so that the cost follows what is on the canvas,
// not the size of the file.
void drawImage(QPainter& painter, const ImageStore& images, const std::string& name,
               const SceneNode& node, const ViewMapping& view, double factor,
               const Visible& visible) {
  const QImage* image = images.find(name);
  const double w = image != nullptr ? image->width() : 10;
  const double h = image != nullptr ? image->height() : 10;
  const QTransform map = imageMap(node, view, w, h, factor);
  if (!finite(map) || !map.mapRect(QRectF(0, 0, w, h)).intersects(visible.area)) return;
  if (image == nullptr) return drawPlaceholder(painter, map, w, h, visible);
  bool invertible = false;
  const QTransform toImage = map.inverted(&invertible);
  if (!invertible || !finite(toImage)) return;
  const QRectF seen = toImage.mapRect(visible.area) & QRectF(0, 0, w, h);
  if (seen.isEmpty()) return;
  // Device pixels per image pixel along each image axis: below one, a smaller copy will do.
  const double alongX = std::hypot(map.m11(), map.m12()) / visible.devicePixelSize;
  const double alongY = std::hypot(map.m21(), map.m22()) / visible.devicePixelSize;
  // Rounded up, but not for the last bit of a product that should be whole: sub-pictures that
  // show the image at one size share one copy.
  auto pixels = [](double length, double factor) {
    return static_cast<int>(std::ceil(length * std::clamp(factor, 1 / length, 1.0) - 1e-6));
  };
  const int scaledW = pixels(w, alongX), scaledH = pixels(h, alongY);
  const QImage* shown = images.scaled(name, scaledW, scaledH);
  if (shown == nullptr) return;
  const double kx = scaledW / w, ky = scaledH / h;
  const QRect source =
      QRectF(seen.left() * kx, seen.top() * ky, seen.width() * kx, seen.height() * ky)
          .toAlignedRect() &
      shown->rect();
  const QTransform placed = QTransform::fromScale(1 / kx, 1 / ky) * map;
  if (shown != image && placed.type() <= QTransform::TxScale && placed.m11() > 0 &&
      placed.m22() > 0 && painter.deviceTransform().type() <= QTransform::TxTranslate) {
    // An upright copy made for this size goes on pixel by pixel, without scaling again.
    const QPointF corner = placed.map(QPointF(source.topLeft()));
    painter.drawImage(QPointF(std::round(corner.x()), std::round(corner.y())), *shown, source);
    return;
  }
  painter.save();
  painter.setTransform(placed, true);
  painter.drawImage(QRectF(source), *shown, QRectF(source));
  painter.restore();
}

// A transform that overflowed places nothing anywhere: such a node is not drawn.
bool placed(const SceneNode& node, const ViewMapping& view) {
  const Vec2 origin = view.toPixel(node.toRoot.apply({0, 0}));
  return finite(origin) && std::isfinite(node.toRoot.size() * view.scale);
}

// The box around node \p node's lines and areas in pixels, if they lie anywhere.
std::optional<ClipRect> outlineReach(const SceneNode& node, const ViewMapping& view) {
  if (!node.reach) return std::nullopt;
  const Vec2 a = view.toPixel({node.reach->left, node.reach->top});
  const Vec2 b = view.toPixel({node.reach->right, node.reach->bottom});
  if (!finite(a) || !finite(b)) return std::nullopt;
  return ClipRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// True when nothing of node \p node but its lines and areas is drawn, and those lie beyond
// what can be seen: the node can be passed over without looking further.
bool outOfSight(const SceneNode& node, const ViewMapping& view, const Visible& visible) {
  const SubPicture& part = *node.part;
  const SubPicture::Extras& more = part.extras();
  if (part.text || more.text2 || part.image || more.image2 || !more.state.empty() ||
      !more.label.empty())
    return false;
  if (!node.reach) return true;
  const auto box = outlineReach(node, view);
  return box && !overlaps(*box, visible.guard);
}

// The windows around the node cut down what the painter may change; the area left to see.
Visible clipToWindows(QPainter& painter, const SceneNode& node, const ViewMapping& view) {
  for (const auto& clip : node.clips) {
    const std::vector<Vec2> pixels = toPixels(view, {clip.begin(), clip.end()});
    const auto runs = finite(pixels) ? visibleRuns(pixels, true, visibleArea(painter))
                                     : std::vector<std::vector<Vec2>>{};
    QPainterPath path;
    if (!runs.empty()) path.addPolygon(qpolygon(runs.front()));
    painter.setClipPath(path, Qt::IntersectClip);
  }
  return visibleArea(painter);
}

void drawNode(QPainter& painter, const Scene& scene, int index, const ImageStore& images,
              const ViewMapping& view, const Visible& visible, LastFont& fonts) {
  const SceneNode& node = scene.nodes()[static_cast<size_t>(index)];
  const SubPicture& part = *node.part;
  const QColor colour = colourOf(node.attributes.colour);
  if (!placed(node, view)) return;
  for (const Outline& outline : scene.outlines(index))
    if (outline.drawn) drawOutline(painter, outline, node, view, colour, visible);
  if (part.image) drawImage(painter, images, *part.image, node, view, 1, visible);
  if (part.extras().image2)
    drawImage(painter, images, *part.extras().image2, node, view, 2, visible);
  eachText(node, view, colour,
           [&](const NodeText& text) { drawText(painter, text, visible, fonts); });
}

void paintNode(QPainter& painter, const Scene& scene, int index, const ImageStore& images,
               const ViewMapping& view, const Visible& visible, LastFont& fonts) {
  const SceneNode& node = scene.nodes()[static_cast<size_t>(index)];
  if (outOfSight(node, view, visible)) return;
  if (node.clips.empty()) return drawNode(painter, scene, index, images, view, visible, fonts);
  painter.save();
  const Visible windowed = clipToWindows(painter, node, view);
  if (!windowed.empty()) drawNode(painter, scene, index, images, view, windowed, fonts);
  painter.restore();
}

} // namespace

QRectF PictureRenderer::reach(const Scene& scene, int index, const ImageStore& images,
                              const ViewMapping& view) {
  const SceneNode& node = scene.nodes()[static_cast<size_t>(index)];
  const SubPicture& part = *node.part;
  if (!placed(node, view)) return {};
  QRectF area;
  if (const auto box = outlineReach(node, view)) {
    // Wide enough for the pen, its antialiasing and the markers of points.
    constexpr double margin = 6;
    area = QRectF(QPointF(box->left, box->top), QPointF(box->right, box->bottom))
               .adjusted(-margin, -margin, margin, margin);
  }
  auto addImage = [&](const std::string& name, double factor) {
    const QImage* image = images.find(name);
    const double w = image != nullptr ? image->width() : 10;
    const double h = image != nullptr ? image->height() : 10;
    const QTransform map = imageMap(node, view, w, h, factor);
    if (finite(map)) area |= map.mapRect(QRectF(0, 0, w, h)).adjusted(-1, -1, 1, 1);
  };
  if (part.image) addImage(*part.image, 1);
  if (part.extras().image2) addImage(*part.extras().image2, 2);
  LastFont fonts;
  eachText(node, view, QColor(), [&](const NodeText& text) { area |= textReach(text, fonts); });
  return area;
}

void PictureRenderer::paint(QPainter& painter, const Scene& scene, const ImageStore& images,
                            const ViewMapping& view) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const Visible visible = visibleArea(painter);
  if (visible.empty()) return;
  LastFont fonts;
  for (int i = firstSeen(scene, images, view, visible); i < static_cast<int>(scene.nodes().size());
       ++i)
    paintNode(painter, scene, i, images, view, visible, fonts);
}

} // namespace kanvo
