/*
 * Picks the state folder from two environment values, the first absolute one winning, and creates
 * it on request, passing on the system's reason when that fails.
 */
#include "core/StateFolder.h"

#include <cstdlib>
#include <filesystem>

namespace kanvo {

namespace fs = std::filesystem;

namespace {

bool isAbsolute(const char* path) { return path != nullptr && fs::path(path).is_absolute(); }

} // namespace

std::string StateFolder::path(const char* stateHome, const char* home) {
  if (isAbsolute(stateHome)) return (fs::path(stateHome) / "kanvo").string();
  if (isAbsolute(home)) return (fs::path(home) / ".local" / "state" / "kanvo").string();
  return {};
}

std::string StateFolder::path() { return path(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")); }

Failure StateFolder::make(const std::string& folder) {
  std::error_code failed;
  if (fs::is_directory(folder, failed)) return {};
  const fs::path place(folder);
  if (place.has_parent_path()) fs::create_directories(place.parent_path(), failed);
  // create_directory() gives false without an error when the folder has appeared meanwhile, so
  // only one made here gets its mode set. Creation follows the umask, hence the explicit 0700.
  if (!failed && fs::create_directory(place, failed))
    fs::permissions(place, fs::perms::owner_all, fs::perm_options::replace, failed);
  if (failed) return Failure(failed.message());
  return {};
}

} // namespace kanvo
