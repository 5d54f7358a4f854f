#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace kanvo {

// ModuleLoader brings in the client applications built outside the program. A module is a
// shared library whose file name ends in ".so"; loading it runs its static constructors, so its
// Appl and Sub objects register exactly as the built-in applications do and their applications
// follow those already in the list: folders in the order given, modules in file-name order
// within a folder. A folder or module that cannot be read or loaded, and a module that
// registers no application, is named on the error stream in one line with the reason, and
// loading goes on with the next. The modules are never unloaded: the application list points
// into them for the rest of the run. The loader does not look for folders itself; start-up
// hands it those of the command line.
class ModuleLoader {
public:
  /// Reports go to \p errors.
  explicit ModuleLoader(std::ostream& errors);

  /// Loads every module of \p folders; returns how many applications they registered.
  int loadFolders(const std::vector<std::string>& folders);
  /// Loads the module \p file; returns how many applications it registered.
  int loadModule(const std::filesystem::path& file);

private:
  /// The module files of \p folder in name order; reports and returns none when unreadable.
  std::vector<std::filesystem::path> modulesIn(const std::filesystem::path& folder);

  std::ostream& errors;
};

} // namespace kanvo
