#include "platform/engine/canvas/PictureRenderer.h"

#include "platform/framework/ToolkitText.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QTransform>

#include <map>

namespace {

QColor colourOf(const std::string& name) {
  static const std::map<std::string, QColor> colours = {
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

QPointF pixel(const ViewMapping& view, Vec2 p) {
  const Vec2 q = view.toPixel(p);
  return {q.x, q.y};
}

QPolygonF polygon(const ViewMapping& view, const std::vector<Vec2>& points) {
  QPolygonF out;
  for (const Vec2& p : points) out << pixel(view, p);
  return out;
}

bool pinPoint(const std::string& style) {
  return style == "point" || style == "cross" || style == "diamond";
}

Qt::PenStyle penStyle(const std::string& style) {
  if (style == "dot") return Qt::DotLine;
  if (style == "dash") return Qt::DashLine;
  if (style == "dotdash") return Qt::DashDotLine;
  if (style == "none" || pinPoint(style)) return Qt::NoPen;
  return Qt::SolidLine;
}

void drawMarker(QPainter& painter, QPointF at, const std::string& style, const QColor& colour) {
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

// Hatching at the tile spacing, in picture units, clipped to the area.
void hatch(QPainter& painter, const QPolygonF& area, const Attributes& attributes,
           const ViewMapping& view, const QColor& colour) {
  const std::string& render = attributes.render;
  if (render == "solid") {
    QColor fill = colour;
    fill.setAlpha(110);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPolygon(area);
    return;
  }
  const double spacing = std::max(2.0, (attributes.tile > 0 ? attributes.tile : 4) * view.scale);
  painter.save();
  QPainterPath clip;
  clip.addPolygon(area);
  painter.setClipPath(clip, Qt::IntersectClip);
  painter.setPen(QPen(colour, 0.8));
  const QRectF box = area.boundingRect();
  if (render == "vert" || render == "cross")
    for (double x = box.left(); x <= box.right(); x += spacing)
      painter.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
  if (render == "horiz" || render == "cross")
    for (double y = box.top(); y <= box.bottom(); y += spacing)
      painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
  painter.restore();
}

QFont fontOf(const std::string& name, double pixels) {
  QFont font;
  if (name == "bold")
    font.setBold(true);
  else if (name == "italic")
    font.setItalic(true);
  else if (name == "fixed")
    font.setStyleHint(QFont::Monospace), font.setFamily("monospace");
  else if (!name.empty())
    font.setFamily(ToolkitText::shown(name));
  font.setPixelSize(std::max(1, static_cast<int>(pixels + 0.5)));
  return font;
}

void drawText(QPainter& painter, const std::string& text, QPointF at, double pixels,
              const std::string& font, const QColor& colour) {
  painter.setFont(fontOf(font, pixels));
  painter.setPen(colour);
  const QRectF box(at.x() - 2000, at.y() - pixels, 4000, 2 * pixels);
  painter.drawText(box, Qt::AlignCenter, ToolkitText::shown(text));
}

void drawImage(QPainter& painter, const QImage* image, const SceneNode& node,
               const ViewMapping& view, double factor) {
  const double w = image != nullptr ? image->width() : 10;
  const double h = image != nullptr ? image->height() : 10;
  // Image pixel (u, v) lies at (factor (u - w/2), factor (h/2 - v)) in the sub-picture.
  auto at = [&](double u, double v) {
    return pixel(view, node.toRoot.apply({factor * (u - w / 2), factor * (h / 2 - v)}));
  };
  const QPointF p00 = at(0, 0), p10 = at(1, 0), p01 = at(0, 1);
  const QTransform map(p10.x() - p00.x(), p10.y() - p00.y(), p01.x() - p00.x(), p01.y() - p00.y(),
                       p00.x(), p00.y());
  painter.save();
  painter.setTransform(map, true);
  if (image != nullptr) {
    painter.drawImage(QPointF(0, 0), *image);
  } else {
    // A name with no image loaded yet: a crossed frame shows where it will appear.
    painter.setPen(QPen(Qt::gray, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, w, h));
    painter.drawLine(QPointF(0, 0), QPointF(w, h));
    painter.drawLine(QPointF(w, 0), QPointF(0, h));
  }
  painter.restore();
}

void paintNode(QPainter& painter, const Scene& scene, int index, const ImageStore& images,
               const ViewMapping& view) {
  const SceneNode& node = scene.nodes()[static_cast<size_t>(index)];
  const SubPicture& part = *node.part;
  const Attributes& attributes = node.attributes;
  const QColor colour = colourOf(attributes.colour);
  painter.save();
  for (const auto& clip : node.clips) {
    QPainterPath path;
    path.addPolygon(polygon(view, {clip.begin(), clip.end()}));
    painter.setClipPath(path, Qt::IntersectClip);
  }
  for (const Outline& outline : scene.outlines(index)) {
    if (!outline.drawn) continue;
    const QPolygonF points = polygon(view, outline.points);
    if (outline.closed && attributes.render != "none")
      hatch(painter, points, attributes, view, colour);
    if (pinPoint(attributes.style)) {
      for (const QPointF& p : points) drawMarker(painter, p, attributes.style, colour);
      continue;
    }
    painter.setPen(QPen(colour, 1.4, penStyle(attributes.style), Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    if (outline.closed)
      painter.drawPolygon(points);
    else if (points.size() == 1)
      painter.drawPoint(points.front());
    else
      painter.drawPolyline(points);
  }
  const QPointF origin = pixel(view, node.toRoot.apply({0, 0}));
  const double unit = node.toRoot.size() * view.scale;
  if (part.image) drawImage(painter, images.find(*part.image), node, view, 1);
  if (part.image2) drawImage(painter, images.find(*part.image2), node, view, 2);
  if (part.text)
    drawText(painter, *part.text, origin, Scene::textHeight * unit, attributes.font, colour);
  if (part.text2)
    drawText(painter, *part.text2, origin, Scene::textHeight * 1.5 * unit, attributes.font, colour);
  const std::string label = part.state.empty() ? part.label : part.state;
  if (!label.empty())
    drawText(painter, label, origin + QPointF(0, 10 + 0.5 * unit), 11, "", QColor(90, 90, 90));
  painter.restore();
}

} // namespace

void PictureRenderer::paint(QPainter& painter, const Scene& scene, const ImageStore& images,
                            const ViewMapping& view) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (int i = 0; i < static_cast<int>(scene.nodes().size()); ++i)
    paintNode(painter, scene, i, images, view);
}
