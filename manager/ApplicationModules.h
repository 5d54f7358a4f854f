#pragma once

#include "manager/ModuleLoader.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace kanvo {

class FolderWatch;

// ApplicationModules is the program's side of its application modules for the whole run: it
// loads those of the command line's folders at start, offers the reload to the canvas (the
// program's "reload modules" command) and the current application's entry to the recorder,
// and with --watch reloads by itself when a module file (a library or a Python file) of those
// folders is replaced. What
// loading and reloading do is the loader's business.
class ApplicationModules {
public:
  /// Reports go to \p errors.
  explicit ApplicationModules(std::ostream& errors);
  ~ApplicationModules();
  ApplicationModules(const ApplicationModules&) = delete;
  ApplicationModules& operator=(const ApplicationModules&) = delete;

  /// Loads the modules of \p folders, installs the program's commands and, when \p watch,
  /// watches the folders.
  void start(const std::vector<std::string>& folders, bool watch);
  /// Tells the engine's log, now that there is an engine, of the modules start could not load.
  void tellEngine();
  /// The run is over: stops watching, takes the commands back and ends the modules as the
  /// loader's finish says.
  void stop();
  /// Reloads every module whose file changed; false when a dispatch pass runs (nothing done).
  bool reload();

private:
  std::ostream& errors;
  ModuleLoader loader;
  std::vector<std::unique_ptr<FolderWatch>> watches;
};

} // namespace kanvo
