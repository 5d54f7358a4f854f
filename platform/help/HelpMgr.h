#pragma once

#include "core/String.h"

#include <string>
#include <vector>

namespace kanvo {

/// What the viewer shows (or, with the viewer off, would show) after the last Help.
struct HelpView {
  std::string file;   ///< the help file as it was set
  std::string topic;  ///< the topic asked for
  std::string title;  ///< the page's title, or "Help" above a message
  std::string text;   ///< the page's text, or the message that says what is missing
  bool found = false; ///< true when a page was found
};

// HelpMgr is the help library: it shows a page of a help file in a small viewer window. The
// program names the file with SetFile and opens a topic of it with Help; a missing file or
// page shows a clear message in the viewer, and nothing is reported to the caller. Every call
// is also kept in a record, so that tests see what the program asked for.
class HelpMgr {
public:
  /// Makes \p fileName the file that the next Help opens; the flag is passed on unread.
  static bool SetFile(const String& fileName, bool flag);
  /// Shows page \p topic of the file set last; the empty topic is the file's contents page.
  static void Help(const String& topic);

  /// The calls so far, as "SetFile NAME 0|1" and "Help TOPIC".
  [[nodiscard]] static const std::vector<std::string>& calls();
  /// Forgets the recorded calls.
  static void resetCalls();
  /// When false (the default under the tests' offscreen platform is the caller's choice), Help
  /// records and resolves the page but opens no window.
  static void setViewerEnabled(bool enabled);
  /// What the last Help showed.
  [[nodiscard]] static const HelpView& lastShown();
};

} // namespace kanvo
