#pragma once

#include <functional>

namespace kanvo {

// ProgramCommands are what the program itself offers to the windows of the toolkit side beyond
// the framework's own commands: reloading its application modules, and the entry of the Client
// Manager's application box that stands for the current application. Start-up fills them in;
// the canvas's menu, its recorder and the event player call them, so that the engine needs
// nothing of the program. An empty command means the program has none: the canvas then shows
// no entry for it, and the recorder finds the current entry by the application's title.
struct ProgramCommands {
  /// Reloads every application module whose file changed since it was loaded.
  std::function<void()> reloadModules;
  /// The current application's entry of the application box: 0 for none, k for the k-th
  /// registered application.
  std::function<int()> currentApplicationEntry;
};

/// The commands in force.
ProgramCommands& programCommands();

} // namespace kanvo
