#pragma once

#include <string>

namespace kanvo {

/// A person's input on the canvas, in picture coordinates, as the canvas reports it to whoever
/// watches (the session recorder) before the engine acts on it; and what they did in the
/// console and the script editor.
struct CanvasInput {
  enum class Kind {
    Click,
    Drag,
    Key,
    Menu,
    Export,
    Console,
    ConsoleSave,
    ScriptOpen,
    ScriptRun,
    ScriptSave
  };
  Kind kind = Kind::Click;
  /// The sub-picture, the key's character, the menu item, the exported file, the request run
  /// in the console (as typed), or the file of a transcript or script
  std::string name;
  double x = 0; ///< a click: the point in the sub-picture's own coordinates; a drag: the
  double y = 0; ///< position it was dropped at, in its parent's
};

} // namespace kanvo
