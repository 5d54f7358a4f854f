#pragma once

#include "core/Failure.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kanvo {

/// One line of a canvas event file.
struct CanvasEvent {
  int line = 0;                  ///< its line number, from 1
  std::string verb;              ///< "select", "click", ...
  std::vector<std::string> args; ///< its words (double quotes group blanks into one)
  std::string text; ///< for "type" and "console": the text, with "\n" turned into line breaks
};

// EventActions is what acting out a canvas event file takes: one operation for every verb of
// the file. The event player implements them on the real canvas and dialog. Which operation a
// verb calls, and how many arguments it takes, is written once, in the table of verbs beside
// the parser; perform() dispatches through that table. An operation may rely on the arguments
// having passed the parser's checks.
class EventActions {
public:
  virtual ~EventActions() = default;

  /// Acts out \p event by the operation its verb names.
  Failure perform(const CanvasEvent& event);

  virtual Failure openManager(const CanvasEvent& event) = 0;
  virtual Failure selectApplication(const CanvasEvent& event) = 0;
  virtual Failure typeRequest(const CanvasEvent& event) = 0;
  virtual Failure pressApply(const CanvasEvent& event) = 0;
  virtual Failure pressClear(const CanvasEvent& event) = 0;
  virtual Failure pressHelp(const CanvasEvent& event) = 0;
  virtual Failure chooseAvailable(const CanvasEvent& event) = 0;
  virtual Failure chooseResult(const CanvasEvent& event) = 0;
  virtual Failure chooseSubpicture(const CanvasEvent& event) = 0;
  virtual Failure pressShow(const CanvasEvent& event) = 0;
  virtual Failure pressDelete(const CanvasEvent& event) = 0;
  virtual Failure pressLoadImages(const CanvasEvent& event) = 0;
  virtual Failure click(const CanvasEvent& event) = 0;
  virtual Failure drag(const CanvasEvent& event) = 0;
  virtual Failure key(const CanvasEvent& event) = 0;
  virtual Failure menu(const CanvasEvent& event) = 0;
  virtual Failure respond(const CanvasEvent& event) = 0;
  virtual Failure answer(const CanvasEvent& event) = 0;
  virtual Failure snapshot(const CanvasEvent& event) = 0;
  virtual Failure close(const CanvasEvent& event) = 0;
  /// "export FILE": the picture into FILE, PNG, SVG or a script (".kvs") by its extension.
  virtual Failure exportPicture(const CanvasEvent& event) = 0;
  /// "zoom in", "zoom out", "zoom reset".
  virtual Failure zoom(const CanvasEvent& event) = 0;
  /// "history previous", "history next".
  virtual Failure history(const CanvasEvent& event) = 0;
  /// "record FILE" starts recording the session, "record stop" ends it.
  virtual Failure record(const CanvasEvent& event) = 0;
  /// "complete": completion at the end of the request text, taking the first offer.
  virtual Failure complete(const CanvasEvent& event) = 0;
  /// "reload": the canvas menu's "Reload modules".
  virtual Failure reload(const CanvasEvent& event) = 0;
  /// "console TEXT": TEXT into the console's input, run as Enter runs it; "console save FILE":
  /// the console's "Save transcript…" into FILE.
  virtual Failure console(const CanvasEvent& event) = 0;
  /// "script open FILE", "script run", "script save FILE": the script editor.
  virtual Failure script(const CanvasEvent& event) = 0;
};

// EventScript reads a canvas event file: one event a line, "#" starting a comment line or a
// trailing comment, words separated by blanks. It checks every line's verb and arguments so
// that the player never acts on a malformed line; the first malformed line ends the script
// with a message naming its number. What the events do is the player's business.
class EventScript {
public:
  /// The longest text a "type" or "console" line may give (1 MiB): a longer one is a malformed
  /// line, so that what is typed, traced and kept stays in proportion.
  static constexpr size_t longestText = size_t{1} << 20;

  /// The events of \p content into \p events, up to the first malformed line; for that line,
  /// "line N: what is wrong".
  [[nodiscard]] static Failure parse(std::string_view content, std::vector<CanvasEvent>& events);
  /// The "type" line (or the line of another \p verb that takes the rest of its line, such as
  /// "console") that types \p text: a line break written "\n", a backslash "\\", a carriage
  /// return left out; parse() reads it back to \p text without its returns.
  [[nodiscard]] static std::string typeLine(std::string_view text, std::string_view verb = "type");
};

} // namespace kanvo
