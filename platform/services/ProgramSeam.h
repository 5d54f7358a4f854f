#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kanvo {

// ProgramSeam is what the program itself offers to the windows of the toolkit side beyond
// the framework's own commands (a seam, as DialogSeam and DriverSeam are): reloading its
// application modules, the entry of the Client Manager's application box that stands for the
// current application, and applying requests the way the Client Manager's Apply does. Start-up
// fills them in; the canvas's menu, its recorder and the event player call them, so that the engine
// needs nothing of the program. An empty command means the program has none: the canvas then shows
// no entry for it, and the recorder finds the current entry by the application's title.
struct ProgramSeam {
  /// Reloads every application module whose file changed since it was loaded.
  std::function<void()> reloadModules;
  /// The current application's entry of the application box: 0 for none, k for the k-th
  /// registered application.
  std::function<int()> currentApplicationEntry;
  /// Applies \p requests, as they are to be sent, the way the Client Manager's Apply applies
  /// one: each is sent (and enters the client's request log), then the engine runs them and
  /// the dispatch pass that follows runs, once for all of them.
  std::function<void(const std::vector<std::string>& requests)> applyRequests;
};

/// The seam in force.
ProgramSeam& programSeam();

} // namespace kanvo
