#pragma once

#include <string>

namespace kanvo {

// ModuleLoadGuard names the module whose loading or unloading ends the program. While one
// lives, a static constructor of the module being loaded (or a static destructor of the module
// being unloaded) that throws, calls exit() or abort(), or crashes makes the program say on the
// error stream which file it was, and why, before it ends as it would have ended anyway:
// nothing can be undone half-way through the dynamic loader. The message is written ahead, so
// that a signal handler only has to write it out. One guard at a time; it puts back the
// handlers it replaced when it goes.
class ModuleLoadGuard {
public:
  /// What the dynamic loader is doing with the module.
  enum class Stage { loading, unloading };

  /// Guards the loading (or unloading) of \p file.
  explicit ModuleLoadGuard(const std::string& file, Stage stage = Stage::loading);
  ~ModuleLoadGuard();
  ModuleLoadGuard(const ModuleLoadGuard&) = delete;
  ModuleLoadGuard& operator=(const ModuleLoadGuard&) = delete;
};

} // namespace kanvo
