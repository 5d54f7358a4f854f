#include "platform/engine/model/InteractiveParts.h"

#include "platform/engine/model/ClickPoint.h"

#include <algorithm>
#include <optional>
#include <set>

namespace kanvo {

namespace {

std::string ownText(const SubPicture& part) {
  for (const auto& text : {part.text, part.extras().text2})
    if (text && !text->empty()) return *text;
  return part.extras().state.empty() ? part.extras().label : part.extras().state;
}

// The text a part shows: its own, else the first of what is drawn inside it that is no part
// of its own (a button's box with its caption inside).
std::string shownText(const std::vector<SceneNode>& nodes, size_t index) {
  const SceneNode& node = nodes[index];
  for (size_t k = index; k < static_cast<size_t>(node.end);) {
    const SubPicture& inside = *nodes[k].part;
    if (k != index && (inside.detectable || inside.draggable)) {
      k = static_cast<size_t>(nodes[k].end); // a part of its own, with all drawn inside it
      continue;
    }
    if (std::string text = ownText(inside); !text.empty()) return text;
    ++k;
  }
  return {};
}

} // namespace

std::vector<InteractivePart> InteractiveParts::of(const Scene& scene, const ViewMapping& view,
                                                  double width, double height,
                                                  const std::string& locator) {
  std::vector<InteractivePart> parts;
  std::set<std::string> seen;
  const std::vector<SceneNode>& nodes = scene.nodes();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const SubPicture& part = *nodes[i].part;
    const bool locates = !locator.empty() && part.name == locator;
    if (!part.detectable && !part.draggable && !locates) continue;
    // A part drawn in several places is one part: its first place is where a click reaches it.
    if (!seen.insert(part.name).second) continue;
    const auto pixel = locates && !part.detectable && !part.draggable
                           ? std::optional<Vec2>(view.toPixel(nodes[i].toRoot.apply({0, 0})))
                           : ClickPoint::on(scene, view, part.name);
    if (!pixel) continue;
    if (pixel->x < 0 || pixel->y < 0 || pixel->x >= width || pixel->y >= height) continue;
    parts.push_back({.name = part.name,
                     .node = static_cast<int>(i),
                     .clickable = part.detectable,
                     .draggable = part.draggable,
                     .locator = locates,
                     .clickPixel = *pixel,
                     .text = shownText(nodes, i)});
  }
  return parts;
}

int InteractiveParts::indexOf(const std::vector<InteractivePart>& parts, const std::string& name) {
  const auto found = std::find_if(parts.begin(), parts.end(),
                                  [&name](const InteractivePart& p) { return p.name == name; });
  return found == parts.end() ? -1 : static_cast<int>(found - parts.begin());
}

} // namespace kanvo
