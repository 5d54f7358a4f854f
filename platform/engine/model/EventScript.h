#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One line of a canvas event file.
struct CanvasEvent {
  int line = 0;                  ///< its line number, from 1
  std::string verb;              ///< "select", "click", ...
  std::vector<std::string> args; ///< its words (double quotes group blanks into one)
  std::string text;              ///< for "type": the text, with "\n" turned into line breaks
};

// EventScript reads a canvas event file: one event a line, "#" starting a comment line or a
// trailing comment, words separated by blanks. It checks every line's verb and arguments so
// that the player never acts on a malformed line; the first malformed line ends the script
// with a message naming its number. What the events do is the player's business.
class EventScript {
public:
  /// Parses \p content; events before the first malformed line are kept.
  static EventScript parse(std::string_view content);

  std::vector<CanvasEvent> events;
  /// Empty, or "line N: what is wrong" for the first malformed line.
  std::string error;
};
