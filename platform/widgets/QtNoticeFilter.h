#pragma once

#include <QString>
#include <QtGlobal>

namespace kanvo {

// QtNoticeFilter keeps two notices of the toolkit's offscreen platform out of the program's
// output: "This plugin does not support propagateSizeHints()" and "This plugin does not
// support raise()", which it prints for every window shown or raised. They say nothing about
// the program, and in a headless run they bury its own messages. Every other message, the
// offscreen platform's others included, goes on to the handler that was in force before.
class QtNoticeFilter {
public:
  /// Puts the filter in front of the current message handler.
  static void install();
  /// True for exactly the notices the filter keeps back.
  [[nodiscard]] static bool dropped(QtMsgType type, const QString& message);
};

} // namespace kanvo
