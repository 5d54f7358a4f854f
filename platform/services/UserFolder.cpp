/*
 * Makes the per-user state folder and moves the process into it; either failure ends in one
 * warning and false.
 */
#include "platform/services/UserFolder.h"

#include "core/StateFolder.h"
#include "core/Warning.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace kanvo {

namespace fs = std::filesystem;

bool UserFolder::enter() {
  const std::string folder = StateFolder::path();
  if (folder.empty()) {
    Warning() << "no per-user folder (neither XDG_STATE_HOME nor HOME is set); running on in "
                 "the working folder";
    return false;
  }
  std::error_code failed;
  // A Failure tests true when something went wrong, so the move is tried only once the folder was
  // made.
  Failure unmade = StateFolder::make(folder);
  if (!unmade) {
    fs::current_path(folder, failed);
    if (failed) unmade = Failure(failed.message());
  }
  if (unmade) {
    Warning() << "cannot work in " << folder << " (" << unmade.what()
              << "); running on in the working folder";
    return false;
  }
  return true;
}

} // namespace kanvo
