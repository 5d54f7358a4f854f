#include "platform/engine/model/LinkHint.h"

#include "platform/engine/model/Picture.h"

#include <vector>

namespace kanvo {

// With more than one name shown, a line that counts names left out always speaks of several.
static_assert(LinkHint::shownNames > 1);

std::string LinkHint::of(const Picture& picture) {
  std::vector<std::string> names = picture.unlinkedDrawings();
  if (names.empty()) return "";
  const std::size_t more = names.size() > shownNames ? names.size() - shownNames : 0;
  names.resize(names.size() - more);
  std::string listed, linked;
  for (const std::string& name : names) {
    listed += (listed.empty() ? "" : ", ") + name;
    linked += " " + name;
  }
  if (more > 0) listed += " and " + std::to_string(more) + " more";
  const bool one = names.size() == 1;
  return listed + (one ? " draws but is" : " draw but are") + " not linked into root: root +link" +
         linked + (one ? "; shows it" : "; shows them");
}

} // namespace kanvo
