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

} // namespace kanvo
