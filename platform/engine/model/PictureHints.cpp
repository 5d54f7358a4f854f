#include "platform/engine/model/PictureHints.h"

#include "platform/engine/model/Picture.h"
#include "platform/engine/model/SubPicture.h"

#include <vector>

namespace kanvo {

namespace {

// "o or O", "a, b or c": the characters a part's key binding listens to.
std::string keyList(const std::string& keys) {
  std::string out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) out += i + 1 == keys.size() ? " or " : ", ";
    out += keys[i];
  }
  return out;
}

} // namespace

std::string PictureHints::of(const Picture& picture, int most) {
  std::vector<std::string> hints;
  std::string locator;
  for (const SubPicture* part : picture.all()) {
    // One pass over the parts: a picture of any size costs a glance at each.
    if (part->visible && part->draggable)
      hints.push_back("drag " + part->name);
    else if (part->visible && part->detectable)
      hints.push_back("click " + part->name);
    if (!part->extras().keys.empty())
      hints.push_back("press " + keyList(part->extras().keys) + " (" + part->name + ")");
    // Only the last visible locator answers a click on the empty canvas.
    if (part->extras().locate && part->visible) locator = "click anywhere (" + part->name + ")";
  }
  if (!locator.empty()) hints.push_back(locator);
  if (hints.empty()) return "";
  std::string line = "Try: ";
  for (std::size_t i = 0; i < hints.size(); ++i) {
    if (static_cast<int>(i) == most) return line + " \u00b7 \u2026";
    if (i > 0) line += " \u00b7 ";
    line += hints[i];
  }
  return line;
}

} // namespace kanvo
