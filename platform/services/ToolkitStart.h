#pragma once

#include <string>
#include <vector>

class QApplication;

namespace kanvo {

// ToolkitStart is the one place where the program decides where its windows appear and makes
// the toolkit's application object. The entry point uses it with the toolkit's options of the
// command line; the engine uses it when it runs without the entry point (in tests and tools).
// It does not read the command line or run the loop.
class ToolkitStart {
public:
  /// The toolkit aborts when it has no display to open, so the choice is made before it starts:
  /// a display, a platform named in the environment or by the toolkit's options
  /// (\p platformNamed) is taken as it is; with none, an events file (\p playing) plays on the
  /// offscreen platform, added to \p toolkitArguments. False when nothing could be shown.
  [[nodiscard]] static bool choosePlatform(bool platformNamed, bool playing,
                                           std::vector<std::string>& toolkitArguments);

  /// Why the toolkit has no platform \p name (options after a ":" aside) to show windows on:
  /// the toolkit would end the program on the spot. It looks at the names the platform plugins
  /// in the toolkit's plugin folders declare, opening none; "" when there is one.
  [[nodiscard]] static std::string whyNoPlatform(const std::string& name);

  /// Makes the toolkit's application object from \p programName and \p toolkitArguments,
  /// installs the catalogues of the user's language (ProgramLanguage), and sets the "C" form
  /// of numbers for the C library, which the toolkit took from the environment. The caller owns
  /// the object; the arguments are kept for as long as the process lives, as the toolkit wants.
  [[nodiscard]] static QApplication* start(const std::string& programName,
                                           const std::vector<std::string>& toolkitArguments);
};

} // namespace kanvo
