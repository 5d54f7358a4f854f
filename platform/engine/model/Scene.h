#pragma once

#include "platform/engine/model/Affine.h"
#include "platform/engine/model/Picture.h"
#include "platform/engine/model/RectClip.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kanvo {

/// Drawing attributes after inheritance from the parents. The texts are views, not copies: each
/// looks at the string of the sub-picture that set it, or at a literal for the defaults, so a
/// node of a large scene costs no string of its own. A view is as long-lived as the node's own
/// `part` pointer: the scene is built again whenever the picture changes (SceneCache is told
/// stale by every change), and a drag that only moves a part places its nodes again, which
/// takes the views afresh, since the part was assigned anew from the interpreter's copy.
struct Attributes {
  std::string_view colour = "black";
  std::string_view style = "solid";
  std::string_view render = "none";
  std::string_view font;
  double tile = 0;
};

/// One place where a sub-picture is drawn: the path to it from root fixes its transform.
struct SceneNode {
  const SubPicture* part = nullptr;
  int parent = -1; ///< the node it is drawn inside, -1 for root
  int end = 0;     ///< one past its last descendant: those drawn inside it lie in between
  Affine toRoot;   ///< its own coordinates to root's
  Attributes attributes;
  std::vector<std::array<Vec2, 4>> clips; ///< the windows around it, in root coordinates
  /// The box around its lines and areas in root coordinates (top is the smallest y), empty
  /// when it has none that lie anywhere.
  std::optional<ClipRect> reach;
};

/// A line or an area of a drawn primitive, in root coordinates.
struct Outline {
  std::vector<Vec2> points;
  bool closed = false; ///< an area: its inside counts and may be filled
  bool drawn = true;   ///< false for the area of a text or image, which is drawn otherwise
  /// For a circle: the unit circle under this transform is the exact curve, which the points
  /// follow as a polygon.
  std::optional<Affine> ellipse = std::nullopt;
};

// Scene is the picture flattened for drawing and for finding what lies under the mouse: every
// visible sub-picture reached from root, once per path, in drawing order, with its transform,
// inherited attributes and clipping windows. Links may form cycles or huge fan-outs, so the
// walk skips a link back to a sub-picture on its own path and stops at a depth and a node
// budget; a scene cut short says so in its notice. Each node keeps the box its lines and
// areas reach, so a paint or a hit test passes over what lies elsewhere at a glance. The scene
// is toolkit-free; the renderer paints it, the canvas hit-tests it.
class Scene {
public:
  /// Gives the pixel size of a loaded image, if there is one by that name.
  using ImageSize = std::function<std::optional<std::pair<int, int>>(const std::string&)>;
  /// Links deeper than this are not followed.
  static constexpr int maxDepth = 32;
  /// A scene holds at most this many nodes, or twice as many as its picture has sub-pictures
  /// if that is more: a flat picture of millions is drawn whole, and only links that fan out
  /// without end reach the budget.
  static constexpr size_t maxNodes = 500000;
  /// The height of a text in its sub-picture's units (text2 is larger).
  static constexpr double textHeight = 7;

  /// The scene of \p picture.
  [[nodiscard]] static Scene build(const Picture& picture, const ImageSize& imageSize = {});

  [[nodiscard]] const std::vector<SceneNode>& nodes() const { return sceneNodes; }
  /// How many nodes this scene's walk may make.
  [[nodiscard]] size_t budget() const { return nodeBudget; }
  /// True when the budget or the depth cut the walk short.
  [[nodiscard]] bool truncated() const { return cutAtBudget || cutAtDepth; }
  /// What a cut left out, in a line for the person looking at the canvas; "" when none.
  [[nodiscard]] std::string notice() const;
  /// Places again every node of \p part and everything drawn inside them, after its position
  /// changed and nothing else did; their attributes are taken again from the parts as they
  /// are now. Gives the first node of each subtree it placed.
  std::vector<int> placeAgain(const SubPicture& part);
  /// Lines and areas of node \p index's primitives, in root coordinates.
  [[nodiscard]] std::vector<Outline> outlines(int index) const;
  /// The topmost node whose drawing lies within \p tolerance of \p point, or -1.
  [[nodiscard]] int hit(Vec2 point, double tolerance) const;
  /// Node \p index or the nearest node above it that is detectable or draggable, or -1.
  [[nodiscard]] int target(int index) const;
  /// The target of the topmost drawing near \p point that has one, or -1: a line drawn over a
  /// detectable area does not hide the area from the mouse.
  [[nodiscard]] int hitTarget(Vec2 point, double tolerance) const;
  /// The first node drawing sub-picture \p name, or -1.
  [[nodiscard]] int nodeOf(const std::string& name) const;
  /// The transform of the coordinates node \p index is placed in (its parent's).
  [[nodiscard]] Affine parentTransform(int index) const;
  /// A 3-D point of a figure or spline in its sub-picture's plane: seen obliquely, or through
  /// its perspective when it has one; empty when the point lies behind the eye.
  [[nodiscard]] static std::optional<Vec2> project(const SubPicture& part, double x, double y,
                                                   double z);
  /// The local sample points of a spline.
  [[nodiscard]] static std::vector<std::array<double, 3>> splinePoints(const SplineShape& shape);
  /// The local transform of \p part inside its parent.
  [[nodiscard]] static Affine placement(const SubPicture& part);

private:
  [[nodiscard]] int search(Vec2 point, double tolerance, bool targetsOnly) const;
  void walk(const Picture& picture, const SubPicture& part, int parent, int depth,
            std::vector<const SubPicture*>& path);
  void place(size_t index);
  std::vector<SceneNode> sceneNodes;
  ImageSize imageSize;
  size_t nodeBudget = maxNodes;
  bool cutAtBudget = false;
  bool cutAtDepth = false;
};

} // namespace kanvo
