/*
 * Picks a per-user folder from two environment values, creates it with its missing parents and
 * makes it the process's working folder. Relative paths opened after a successful enter()
 * therefore resolve there.
 */
#include "platform/framework/UserFolder.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace kanvo {

namespace fs = std::filesystem;

namespace {

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

} // namespace

std::string UserFolder::path(const char* stateHome, const char* home) {
  if (isAbsolute(stateHome)) return (fs::path(stateHome) / "kanvo").string();
  // A relative first value falls through to here: "state" with "/home/u" gives
  // "/home/u/.local/state/kanvo".
  if (isAbsolute(home)) return (fs::path(home) / ".local" / "state" / "kanvo").string();
  return {};
}

bool UserFolder::enter() {
  const std::string folder = path(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  if (folder.empty()) {
    std::cerr << "runkanvo: no per-user folder (neither XDG_STATE_HOME nor HOME is set); "
                 "running on in the working folder\n";
    return false;
  }
  std::error_code failed;
  fs::create_directories(folder, failed);
  // An existing folder is no error. The move is tried only after creation succeeded, so the
  // message below reports whichever step failed.
  if (!failed) fs::current_path(folder, failed);
  if (failed) {
    std::cerr << "runkanvo: cannot work in " << folder << " (" << failed.message()
              << "); running on in the working folder\n";
    return false;
  }
  return true;
}

} // namespace kanvo
