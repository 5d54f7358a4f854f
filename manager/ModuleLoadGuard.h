#pragma once

#include <string>

namespace kanvo {

// ModuleLoadGuard names the module whose loading ends the program. While one lives, a static
// constructor of the module being loaded that throws, calls exit() or abort(), or crashes makes
// the program say on the error stream which file was loading, and why, before it ends as it
// would have ended anyway: nothing can be undone half-way through the loader. The message is
// written ahead, so that a signal handler only has to write it out. One guard at a time; it
// puts back the handlers it replaced when it goes.
class ModuleLoadGuard {
public:
  /// Guards the loading of \p file.
  explicit ModuleLoadGuard(const std::string& file);
  ~ModuleLoadGuard();
  ModuleLoadGuard(const ModuleLoadGuard&) = delete;
  ModuleLoadGuard& operator=(const ModuleLoadGuard&) = delete;
};

} // namespace kanvo
