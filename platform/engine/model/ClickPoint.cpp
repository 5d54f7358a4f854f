#include "platform/engine/model/ClickPoint.h"

#include <cmath>
#include <vector>

namespace kanvo {

namespace {

// A point whose transform overflowed lies nowhere on the canvas, and none of a million pixels
// away can be reached by a mouse either; mouse positions become whole pixels.
bool reachable(const ViewMapping& view, Vec2 root) {
  const Vec2 p = view.toPixel(root);
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= 1e6 && std::fabs(p.y) <= 1e6;
}

// Candidates on the drawing of \p node: its origin, the centres of its areas, its points and
// the middles of its lines, in that order.
std::vector<Vec2> candidates(const Scene& scene, int node, const Affine& toRoot) {
  std::vector<Vec2> found = {toRoot.apply({0, 0})};
  for (const Outline& outline : scene.outlines(node)) {
    if (outline.points.empty()) continue;
    if (outline.closed) {
      Vec2 centre;
      for (const Vec2& p : outline.points) centre.x += p.x, centre.y += p.y;
      const double n = static_cast<double>(outline.points.size());
      found.push_back({centre.x / n, centre.y / n});
    }
    for (size_t i = 0; i < outline.points.size(); ++i) {
      found.push_back(outline.points[i]);
      if (i + 1 < outline.points.size())
        found.push_back({(outline.points[i].x + outline.points[i + 1].x) / 2,
                         (outline.points[i].y + outline.points[i + 1].y) / 2});
    }
  }
  return found;
}

} // namespace

std::optional<Vec2> ClickPoint::on(const Scene& scene, const ViewMapping& view,
                                   const std::string& name, const std::optional<Vec2>& local) {
  const int node = scene.nodeOf(name);
  if (node < 0) return std::nullopt;
  const Affine& toRoot = scene.nodes()[static_cast<size_t>(node)].toRoot;
  if (local) {
    const Vec2 at = toRoot.apply(*local);
    if (!reachable(view, at)) return std::nullopt;
    return view.toPixel(at);
  }
  std::vector<Vec2> points = candidates(scene, node, toRoot);
  std::erase_if(points, [&view](Vec2 c) { return !reachable(view, c); });
  if (points.empty()) return std::nullopt;
  // The first one a click would really reach wins.
  const double tolerance = pickPixels / view.scale;
  for (const Vec2& c : points) {
    const int target = scene.hitTarget(c, tolerance);
    if (target == node || (target < 0 && scene.hit(c, tolerance) == node)) return view.toPixel(c);
  }
  return view.toPixel(points.front());
}

} // namespace kanvo
