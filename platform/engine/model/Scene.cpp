/*
 * Flattens the graph of linked sub-pictures into a list of nodes with root-space transforms, and
 * finds which node lies at a point. build walks the links from root; each visit appends a node,
 * places it from its parent and then descends, so parents stand before their descendants and later
 * nodes lie in front. place and the hit search both take a part's shapes from outlines, which
 * works them out anew on each call. After a part's values change, placeAgain refreshes its nodes
 * and those below them in the existing list.
 */
#include "platform/engine/model/Scene.h"

#include <algorithm>
#include <cmath>

namespace kanvo {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double obliqueX = 0.30, obliqueY = 0.18;

Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

std::vector<Vec2> rectangle(const Affine& toRoot, double halfX, double halfY) {
  return {toRoot.apply({-halfX, -halfY}), toRoot.apply({halfX, -halfY}),
          toRoot.apply({halfX, halfY}), toRoot.apply({-halfX, halfY})};
}

// Even-odd test: each edge that crosses the horizontal line through p to its right flips the
// answer. The unequal comparisons count a shared vertex once and rule out a horizontal edge, so
// the division never meets a zero height. An empty polygon gives false, as the loop does not run.
bool inside(const std::vector<Vec2>& polygon, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vec2 a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

double segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  // Clamping keeps the nearest point on the segment: for p (13, 4) and the segment (0, 0) to (10,
  // 0), t falls from 1.3 to 1 and the distance is 5. A segment of zero length has t 0 and measures
  // to a.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

template <class Points> bool allFinite(const Points& points) {
  return std::all_of(points.begin(), points.end(), [](Vec2 p) { return finite(p); });
}

bool near(const Outline& outline, Vec2 p, double tolerance) {
  const auto& pts = outline.points;
  // A drawing whose transform overflowed lies nowhere, so nothing is near it.
  if (pts.empty() || !allFinite(pts)) return false;
  // The inside of a closed outline counts as a hit, whatever the tolerance; an open one is hit
  // only along its line.
  if (outline.closed && pts.size() >= 3 && inside(pts, p)) return true;
  if (pts.size() == 1) return std::hypot(p.x - pts[0].x, p.y - pts[0].y) <= tolerance;
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    if (segmentDistance(p, pts[i], pts[i + 1]) <= tolerance) return true;
  return outline.closed && segmentDistance(p, pts.back(), pts.front()) <= tolerance;
}

// Empty text, or a tile spacing of zero or less, means the part sets nothing, so the value already
// taken from the parent stays.
void inherit(Attributes& attributes, const SubPicture& part) {
  if (!part.colour.empty()) attributes.colour = part.colour;
  if (!part.style.empty()) attributes.style = part.style;
  if (!part.render.empty()) attributes.render = part.render;
  if (!part.font.empty()) attributes.font = part.font;
  if (const double tile = part.extras().tileSpacing; tile > 0) attributes.tile = tile;
}

// These overloads let addRun read written points and computed spline samples through the same
// calls.
double x(const PointArg& p) { return p.x; }
double y(const PointArg& p) { return p.y; }
double z(const PointArg& p) { return p.z; }
double x(const std::array<double, 3>& p) { return p[0]; }
double y(const std::array<double, 3>& p) { return p[1]; }
double z(const std::array<double, 3>& p) { return p[2]; }

// Points of one run, projected and taken to root; a point behind the eye breaks the run.
template <class Points>
void addRun(std::vector<Outline>& out, const SubPicture& part, const Affine& toRoot,
            const Points& local) {
  Outline current;
  current.points.reserve(local.size());
  for (const auto& p : local) {
    const auto seen = Scene::project(part, x(p), y(p), z(p));
    if (!seen) {
      if (!current.points.empty()) out.push_back(std::move(current));
      // The moved-from outline is replaced, so that the points after the gap start a fresh run
      // instead of being joined across it.
      current = Outline{};
      continue;
    }
    current.points.push_back(toRoot.apply(*seen));
  }
  if (current.points.empty()) return;
  const Vec2 first = current.points.front(), last = current.points.back();
  // A run that returns to its start becomes an area. Four points are the least, since a triangle
  // written out in full repeats its first corner. The comparison is made after projection, in root
  // coordinates.
  current.closed = current.points.size() >= 4 && std::fabs(first.x - last.x) < 1e-9 &&
                   std::fabs(first.y - last.y) < 1e-9;
  out.push_back(std::move(current));
}

// The points of the polygon a circle is hit-tested as, on the unit circle: worked out once.
const std::array<Vec2, 72>& unitCircle() {
  static const std::array<Vec2, 72> points = [] {
    std::array<Vec2, 72> out{};
    for (size_t i = 0; i < out.size(); ++i) {
      // 72 points stand 5 degrees apart, which keeps the polygon within about 0.1 percent of the
      // radius.
      const double angle = 2 * pi * static_cast<double>(i) / static_cast<double>(out.size());
      out[i] = {std::cos(angle), std::sin(angle)};
    }
    return out;
  }();
  return points;
}

// True when \p point lies within \p tolerance of \p box.
bool nearBox(const ClipRect& box, Vec2 point, double tolerance) {
  return point.x >= box.left - tolerance && point.x <= box.right + tolerance &&
         point.y >= box.top - tolerance && point.y <= box.bottom + tolerance;
}

size_t characters(const std::string& text) {
  // UTF-8 continuation bytes do not start a character.
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

Affine Scene::placement(const SubPicture& part) {
  // The two orientation values act as cosine and sine, so the pair needs length 1 to turn the part
  // without also resizing it.
  const Affine rotate{part.orientX, part.orientY, -part.orientY, part.orientX, 0, 0};
  const SubPicture::Extras& more = part.extras();
  const Affine skew{1, more.skewY, more.skewX, 1, 0, 0};
  const Affine scale{part.scaleX, 0, 0, part.scaleY, 0, 0};
  // Read from right to left: the part is scaled first, then skewed, turned and finally moved, so
  // its position is not affected by its own scale or rotation.
  return translation(part.posX, part.posY).after(rotate).after(skew).after(scale);
}

std::optional<Vec2> Scene::project(const SubPicture& part, double x, double y, double z) {
  // Without perspective, depth is shown obliquely: a point further out (larger z) is drawn up
  // and to the right, so that 3-D figures do not collapse into their front view.
  const SubPicture::Extras& more = part.extras();
  if (!more.perspective) return Vec2{x + obliqueX * z, y + obliqueY * z};
  // The eye looks down the z axis from eyeDistance; the focal factor sets how strongly depth
  // shrinks or enlarges a point. Points at or behind the eye are not drawn.
  const double denominator = more.eyeDistance - more.focalFactor * z;
  // With eyeDistance 100 and focalFactor 1, z 50 leaves a denominator of 50 and doubles x and y,
  // while z 99 leaves 1 and is dropped. The one percent margin keeps the division away from zero
  // and bounds the enlargement at 100 times.
  if (denominator <= more.eyeDistance * 0.01) return std::nullopt;
  const double w = more.eyeDistance / denominator;
  return Vec2{x * w, y * w};
}

std::vector<std::array<double, 3>> Scene::splinePoints(const SplineShape& shape) {
  // Cubic Hermite from (-h, 0, 0) to (h, 0, 0). The tangents are given per unit of the
  // half-width, so the same tangents bend a wide and a narrow curve alike.
  constexpr int samples = 48;
  const double h = shape.halfWidth;
  const double m0[3] = {shape.start.x * h, shape.start.y * h, shape.start.z * h};
  const double m1[3] = {shape.end.x * h, shape.end.y * h, shape.end.z * h};
  const double p0[3] = {-h, 0, 0}, p1[3] = {h, 0, 0};
  std::vector<std::array<double, 3>> out;
  for (int i = 0; i <= samples; ++i) {
    const double t = static_cast<double>(i) / samples;
    const double t2 = t * t, t3 = t2 * t;
    // The weights make the curve start exactly at p0 and end exactly at p1. Halfway they are 0.5,
    // 0.125, 0.5 and -0.125, so with h 10, a start y of 1 and an end y of -1 the middle rises to y
    // 2.5.
    const double h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t;
    const double h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    std::array<double, 3> p{};
    for (int k = 0; k < 3; ++k) p[k] = h00 * p0[k] + h10 * m0[k] + h01 * p1[k] + h11 * m1[k];
    out.push_back(p);
  }
  return out;
}

Scene Scene::build(const Picture& picture, const ImageSize& imageSize) {
  Scene scene;
  // Must be set before the walk, because placing a node measures its images.
  scene.imageSize = imageSize;
  // At least twice the number of sub-pictures, so a large picture in which each is linked once is
  // never cut; only repeated links can spend the budget.
  scene.nodeBudget = std::max(maxNodes, 2 * picture.names().size());
  // A flat picture has a node for each sub-picture: made once at its size, the nodes need no
  // second, larger copy while they are walked.
  scene.sceneNodes.reserve(std::min(picture.names().size(), scene.nodeBudget));
  std::vector<const SubPicture*> path;
  scene.walk(picture, picture.root(), -1, 0, path);
  return scene;
}

void Scene::walk(const Picture& picture, const SubPicture& part, int parent, int depth,
                 std::vector<const SubPicture*>& path) {
  // A hidden part gets no node, and nothing linked below it is reached through this link.
  if (!part.visible) return;
  if (sceneNodes.size() >= nodeBudget || depth > maxDepth) {
    // Too deep leaves out this link alone; a spent budget ends the walk.
    (depth > maxDepth ? cutAtDepth : cutAtBudget) = true;
    return;
  }
  SceneNode node;
  node.part = &part;
  node.parent = parent;
  // An index is kept rather than a reference, since the nodes appended for the children may move
  // the list in memory.
  const size_t index = sceneNodes.size();
  sceneNodes.push_back(std::move(node));
  // Must come before the children are walked: they read this node's transform, windows and
  // attributes.
  place(index);
  path.push_back(&part);
  for (const std::string& name : part.links) {
    if (cutAtBudget) break;
    const SubPicture* child = picture.find(name);
    // A link back to a sub-picture on the current path would draw it inside itself forever.
    if (child == nullptr || std::find(path.begin(), path.end(), child) != path.end()) continue;
    walk(picture, *child, static_cast<int>(index), depth + 1, path);
  }
  path.pop_back();
  // One past the last node below this one, so index to end spans the whole subtree. With root 0,
  // its children 1 and 3, and 2 inside 1, node 1 ends at 3 and root at 4.
  sceneNodes[index].end = static_cast<int>(sceneNodes.size());
}

// The node's transform, windows and attributes from its parent's and its own, and the box its
// drawing reaches.
void Scene::place(size_t index) {
  SceneNode& node = sceneNodes[index];
  const SubPicture& part = *node.part;
  const Affine local = placement(part);
  // Cleared first because placeAgain runs this on nodes that already hold windows and attributes.
  node.clips.clear();
  node.attributes = Attributes{};
  if (node.parent >= 0) {
    const SceneNode& parent = sceneNodes[static_cast<size_t>(node.parent)];
    node.toRoot = parent.toRoot.after(local);
    node.clips = parent.clips;
    node.attributes = parent.attributes;
  } else {
    node.toRoot = local;
  }
  inherit(node.attributes, part);
  if (const SubPicture::Extras& more = part.extras(); more.windowed) {
    // The window's corners are taken to root, so a turned part has a turned window. It joins the
    // windows of the ancestors and limits this node and those below it.
    const auto r = rectangle(node.toRoot, more.windowX, more.windowY);
    node.clips.push_back({r[0], r[1], r[2], r[3]});
  }
  // Stays unset for a node that draws nothing or whose outlines all overflowed, and search then
  // passes it over. The outlines depend on toRoot, which therefore has to be set above.
  node.reach.reset();
  for (const Outline& outline : outlines(static_cast<int>(index))) {
    if (outline.points.empty() || !allFinite(outline.points)) continue;
    const ClipRect box = RectClip::bounds(outline.points);
    node.reach = node.reach ? ClipRect{std::min(node.reach->left, box.left),
                                       std::min(node.reach->top, box.top),
                                       std::max(node.reach->right, box.right),
                                       std::max(node.reach->bottom, box.bottom)}
                            : box;
  }
}

// Returns only the nodes of the part itself, though those below them are placed too. No node is
// added or removed, so a change of links or visibility needs a new build.
std::vector<int> Scene::placeAgain(const SubPicture& part) {
  std::vector<int> moved;
  for (size_t i = 0; i < sceneNodes.size(); ++i) {
    if (sceneNodes[i].part != &part) continue;
    moved.push_back(static_cast<int>(i));
    // A parent comes before the nodes inside it, so each is placed after its parent.
    for (size_t k = i; k < static_cast<size_t>(sceneNodes[i].end); ++k) place(k);
  }
  return moved;
}

std::string Scene::notice() const {
  std::string text;
  if (cutAtBudget)
    text = "Only the first " + std::to_string(nodeBudget) +
           " drawings of the picture are shown: its links reach more.";
  if (cutAtDepth)
    text += std::string(text.empty() ? "" : " ") + "Links nested deeper than " +
            std::to_string(maxDepth) + " are not shown.";
  return text;
}

std::vector<Outline> Scene::outlines(int index) const {
  std::vector<Outline> out;
  const SceneNode& node = sceneNodes[static_cast<size_t>(index)];
  const SubPicture& part = *node.part;
  const Affine& toRoot = node.toRoot;
  for (const auto& run : part.figure) addRun(out, part, toRoot, run);
  if (part.circle) {
    const double rx = part.circle->x, ry = part.circle->y;
    Outline circle{{}, true};
    circle.points.reserve(unitCircle().size());
    for (const Vec2& u : unitCircle()) circle.points.push_back(toRoot.apply({rx * u.x, ry * u.y}));
    // Maps the unit circle onto the exact ellipse, beside the polygon that only approximates it.
    circle.ellipse = toRoot.after(Affine{rx, 0, 0, ry, 0, 0});
    out.push_back(std::move(circle));
  }
  if (part.box) out.push_back({rectangle(toRoot, part.box->x, part.box->y), true});
  const SubPicture::Extras& more = part.extras();
  if (more.spline) addRun(out, part, toRoot, splinePoints(*more.spline));
  auto textArea = [&](const std::string& text, double height) {
    // An estimate, with each character 0.6 of the height wide: three characters at height 10 take
    // 18. Empty text counts as one character, so its area still has a width.
    const double width = 0.6 * height * static_cast<double>(std::max<size_t>(1, characters(text)));
    out.push_back({rectangle(toRoot, width / 2, height / 2), true, false});
  };
  if (part.text) textArea(*part.text, textHeight);
  if (more.text2) textArea(*more.text2, textHeight * 1.5);
  auto imageArea = [&](const std::string& name, double factor) {
    std::optional<std::pair<int, int>> size;
    if (imageSize) size = imageSize(name);
    // An image whose size cannot be learned is given 10 by 10, so it still has an area to hit.
    const double w = size ? size->first : 10, h = size ? size->second : 10;
    out.push_back({rectangle(toRoot, w * factor / 2, h * factor / 2), true, false});
  };
  if (part.image) imageArea(*part.image, 1);
  if (more.image2) imageArea(*more.image2, 2);
  if (more.locate) {
    // The locator is a cross reaching 3 units each way in the part's own coordinates, so it grows
    // and turns with the part.
    out.push_back({{toRoot.apply({-3, 0}), toRoot.apply({3, 0})}, false});
    out.push_back({{toRoot.apply({0, -3}), toRoot.apply({0, 3})}, false});
  }
  return out;
}

int Scene::hit(Vec2 point, double tolerance) const { return search(point, tolerance, false); }

int Scene::hitTarget(Vec2 point, double tolerance) const { return search(point, tolerance, true); }

int Scene::search(Vec2 point, double tolerance, bool targetsOnly) const {
  // Runs from the last node to the first, so the match in front wins.
  for (int i = static_cast<int>(sceneNodes.size()) - 1; i >= 0; --i) {
    // A node with no target among itself and its ancestors is passed over and does not block a
    // target behind it.
    if (targetsOnly && target(i) < 0) continue;
    const SceneNode& node = sceneNodes[static_cast<size_t>(i)];
    // The box test is cheap and spares working out the outlines of nodes far from the point.
    if (!node.reach || !nearBox(*node.reach, point, tolerance)) continue;
    // The point must lie inside every window, and the tolerance does not widen them. A window with
    // overflowed corners hides the node.
    const bool clipped = std::any_of(node.clips.begin(), node.clips.end(), [&](const auto& clip) {
      return !allFinite(clip) || !inside({clip.begin(), clip.end()}, point);
    });
    if (clipped) continue;
    for (const Outline& outline : outlines(i))
      if (near(outline, point, tolerance)) return targetsOnly ? target(i) : i;
  }
  return -1;
}

// Climbs from the node itself to the nearest ancestor that can be clicked or dragged, so a plain
// part inside a draggable one answers for it.
int Scene::target(int index) const {
  while (index >= 0) {
    const SubPicture& part = *sceneNodes[static_cast<size_t>(index)].part;
    if (part.detectable || part.draggable) return index;
    index = sceneNodes[static_cast<size_t>(index)].parent;
  }
  return -1;
}

// A sub-picture drawn several times has several nodes; this gives the first one walked.
int Scene::nodeOf(const std::string& name) const {
  for (size_t i = 0; i < sceneNodes.size(); ++i)
    if (sceneNodes[i].part->name == name) return static_cast<int>(i);
  return -1;
}

// The space in which the part's own position is given: for a node with a parent, this transform
// after placement of its part yields its toRoot. The index must be that of an existing node, so a
// -1 from nodeOf or hit has to be sorted out first.
Affine Scene::parentTransform(int index) const {
  const int parent = sceneNodes[static_cast<size_t>(index)].parent;
  return parent < 0 ? Affine{} : sceneNodes[static_cast<size_t>(parent)].toRoot;
}

} // namespace kanvo
