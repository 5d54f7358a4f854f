#pragma once

#include <cstddef>
#include <string>

namespace kanvo {

class Picture;

// LinkHint says in one line how to show what a person made but cannot see: the sub-pictures
// that draw something of their own but are not linked into root, and the request that links
// them ("sun draws but is not linked into root: root +link sun; shows it"). It reads the
// picture and changes nothing; when the line is logged is the engine's affair.
class LinkHint {
public:
  /// At most this many names are given; the rest are counted ("a, b, ... and 2 more").
  static constexpr std::size_t shownNames = 6;

  /// The line for \p picture; "" when everything that draws is linked.
  [[nodiscard]] static std::string of(const Picture& picture);
};

} // namespace kanvo
