/*
 * Finds the user's documents folder from the environment and the text of user-dirs.dirs. path()
 * picks the configuration folder, reads the file and hands its text to named(), which derives a
 * path without touching the disk. Only path() checks that the folder exists, falling back to the
 * home folder.
 */
#include "core/DocumentsFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kanvo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";

// The quoted value of the documents line of \p userDirs, "" when there is none.
std::string_view documentsLine(std::string_view userDirs) {
  while (!userDirs.empty()) {
    const std::size_t end = userDirs.find('\n');
    std::string_view line = userDirs.substr(0, end);
    // The line is removed before it is examined, so the continue below still advances; a last line
    // without LF empties the view.
    userDirs.remove_prefix(end == std::string_view::npos ? userDirs.size() : end + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.starts_with(key)) continue;
    line.remove_prefix(key.size());
    // A malformed value ends the search with "", which named() treats like a missing line.
    if (line.size() < 2 || line.front() != '"') return {};
    const std::size_t closing = line.find('"', 1);
    if (closing == std::string_view::npos) return {};
    return line.substr(1, closing - 1);
  }
  return {};
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

std::string DocumentsFolder::named(std::string_view userDirs, const char* home) {
  if (home == nullptr || !fs::path(home).is_absolute()) return {};
  // With home /home/u, "$HOME/Docs" gives /home/u/Docs: substr(6) drops the slash too, since
  // joining an absolute path would discard home.
  const std::string_view value = documentsLine(userDirs);
  // The file's own rule: a value is "$HOME/..." or an absolute path.
  if (value.starts_with("$HOME/")) return (fs::path(home) / value.substr(6)).string();
  if (value.starts_with("/")) return std::string(value);
  return (fs::path(home) / "Documents").string();
}

std::string DocumentsFolder::path() {
  const char* home = std::getenv("HOME");
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  fs::path config;
  if (configHome != nullptr && fs::path(configHome).is_absolute())
    config = configHome;
  else if (home != nullptr && fs::path(home).is_absolute())
    config = fs::path(home) / ".config";
  const std::string folder =
      named(config.empty() ? std::string() : fileText(config / "user-dirs.dirs"), home);
  std::error_code error;
  // With error_code, a failed check yields false instead of throwing.
  if (!folder.empty() && fs::is_directory(folder, error)) return folder;
  return home != nullptr && fs::path(home).is_absolute() ? std::string(home) : std::string();
}

} // namespace kanvo
