#pragma once

#include <string>

namespace kanvo {

class Picture;

// PictureHints says in one line what the picture answers, so that a picture without a caption
// of its own still tells a person what to try: the parts that can be dragged or clicked, the
// keys it listens to and the locator that takes a click anywhere, in picture order. It reads
// the picture and changes nothing; where the line is shown is the canvas's affair.
class PictureHints {
public:
  /// "Try: drag pivot · click oscar · press o or O (open)"; "" when the picture answers
  /// nothing. At most \p most hints are named, the rest are left to "…".
  [[nodiscard]] static std::string of(const Picture& picture, int most = 6);
};

} // namespace kanvo
