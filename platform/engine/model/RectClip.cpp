/*
 * Clips areas and lines by two different methods. An area passes through four half-plane cuts in
 * turn, each working on the outline the last one left. A line is handled segment by segment, each
 * reduced to a parameter range, and neighbouring pieces are joined into runs for as long as the
 * line stays inside. Points on the border count as inside in both.
 */
#include "platform/engine/model/RectClip.h"

#include <algorithm>

namespace kanvo {

namespace {

enum class Edge { left, right, top, bottom };

bool inside(Vec2 p, Edge edge, const ClipRect& r) {
  switch (edge) {
  case Edge::left: return p.x >= r.left;
  case Edge::right: return p.x <= r.right;
  case Edge::top: return p.y >= r.top;
  case Edge::bottom: return p.y <= r.bottom;
  }
  return true;
}

// Where the segment from a to b crosses the line of \p edge; a and b lie on either side.
Vec2 crossing(Vec2 a, Vec2 b, Edge edge, const ClipRect& r) {
  const bool vertical = edge == Edge::left || edge == Edge::right;
  const double at = edge == Edge::left    ? r.left
                    : edge == Edge::right ? r.right
                    : edge == Edge::top   ? r.top
                                          : r.bottom;
  if (vertical) {
    const double t = (at - a.x) / (b.x - a.x);
    return {at, std::clamp(a.y + t * (b.y - a.y), std::min(a.y, b.y), std::max(a.y, b.y))};
  }
  const double t = (at - a.y) / (b.y - a.y);
  return {std::clamp(a.x + t * (b.x - a.x), std::min(a.x, b.x), std::max(a.x, b.x)), at};
}

// One pass of Sutherland and Hodgman's algorithm: the polygon cut by one edge's half-plane.
std::vector<Vec2> cut(const std::vector<Vec2>& points, Edge edge, const ClipRect& r) {
  std::vector<Vec2> out;
  if (points.empty()) return out;
  // Starting from the last point makes the closing side of the polygon the first one tested.
  Vec2 previous = points.back();
  bool previousInside = inside(previous, edge, r);
  for (const Vec2& current : points) {
    const bool currentInside = inside(current, edge, r);
    // The crossing goes in before the current point, which keeps the outline in order when it
    // re-enters.
    if (currentInside != previousInside) out.push_back(crossing(previous, current, edge, r));
    if (currentInside) out.push_back(current);
    previous = current;
    previousInside = currentInside;
  }
  return out;
}

// Liang and Barsky: the part of segment a-b inside the rectangle, as parameters t0 <= t1.
bool segment(Vec2 a, Vec2 b, const ClipRect& r, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - r.left, r.right - a.x, a.y - r.top, r.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this border, so it is either wholly beyond it or not limited by
    // it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p means the segment is entering across this border and raises t0; a positive one
    // means leaving and lowers t1. From (0,5) to (10,5) with left 2 and right 6, t0 becomes 0.2
    // and t1 0.6.
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

Vec2 along(Vec2 a, Vec2 b, double t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }

} // namespace

std::vector<Vec2> RectClip::polygon(const std::vector<Vec2>& points, const ClipRect& rect) {
  std::vector<Vec2> out = points;
  for (Edge edge : {Edge::left, Edge::right, Edge::top, Edge::bottom}) out = cut(out, edge, rect);
  return out;
}

std::vector<std::vector<Vec2>> RectClip::polyline(const std::vector<Vec2>& points,
                                                  const ClipRect& rect) {
  std::vector<std::vector<Vec2>> runs;
  if (points.size() == 1) {
    if (rect.contains(points[0])) runs.push_back(points);
    return runs;
  }
  bool open = false; // the last run ends where the previous segment ended
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    double t0 = 0, t1 = 1;
    if (!segment(points[i], points[i + 1], rect, t0, t1)) {
      open = false;
      continue;
    }
    // A new run starts after a gap or where the line enters from outside; otherwise the last run
    // already ends at this segment's first point.
    if (!open || t0 > 0) runs.push_back({along(points[i], points[i + 1], t0)});
    // An uncut end is copied exactly instead of computed, so the next segment continues from the
    // very same point.
    runs.back().push_back(t1 < 1 ? along(points[i], points[i + 1], t1) : points[i + 1]);
    open = t1 >= 1;
  }
  return runs;
}

ClipRect RectClip::bounds(const std::vector<Vec2>& points) {
  if (points.empty()) return {};
  // Starting from a real point, not from zeros, keeps the origin out of the box.
  ClipRect box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Vec2& p : points) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y);
    box.bottom = std::max(box.bottom, p.y);
  }
  return box;
}

} // namespace kanvo
