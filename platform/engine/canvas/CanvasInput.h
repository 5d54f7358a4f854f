#pragma once

#include <string>

namespace kanvo {

/// A person's input on the canvas, in picture coordinates, as the canvas reports it to whoever
/// watches (the session recorder) before the engine acts on it.
struct CanvasInput {
  enum class Kind { Click, Drag, Key, Menu, Export };
  Kind kind = Kind::Click;
  std::string name; ///< the sub-picture, the key's character, the menu item or the exported file
  double x = 0;     ///< a click: the point in the sub-picture's own coordinates; a drag: the
  double y = 0;     ///< position it was dropped at, in its parent's
};

} // namespace kanvo
