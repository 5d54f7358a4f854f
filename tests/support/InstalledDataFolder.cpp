/*
 * Goes two folders up from the executable: build/bin/tests gives build/share/kanvo, created when
 * missing.
 */
#include "tests/support/InstalledDataFolder.h"

namespace kanvo {

namespace fs = std::filesystem;

InstalledDataFolder::InstalledDataFolder()
    : folder(fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "kanvo") {
  fs::create_directories(folder);
}

} // namespace kanvo
