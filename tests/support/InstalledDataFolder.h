#pragma once

#include <filesystem>

namespace kanvo {

// InstalledDataFolder is share/kanvo/ beside the folder of the running test program, where an
// installed program finds its data; made when missing. It stays in the build tree when the
// object goes: test programs running at the same time share it, each with files of its own
// names, which each removes itself.
class InstalledDataFolder {
public:
  InstalledDataFolder();

  /// The folder: <folder of the program>/../share/kanvo.
  std::filesystem::path folder;
};

} // namespace kanvo
