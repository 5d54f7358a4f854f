#include "core/FileLookup.h"

#include "core/Warning.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace kanvo {

namespace fs = std::filesystem;

namespace {

std::string currentFolder() {
  std::error_code ignored;
  return fs::current_path(ignored).string();
}

// Taken during static initialisation, before anything can move the working folder.
const std::string firstFolder = currentFolder();

// True when \p path names something other than a folder: a file of that name is what the
// program meant, and the one who opens it says what is wrong with it.
bool holdsFile(const fs::path& path) {
  std::error_code ignored;
  const fs::file_status status = fs::status(path, ignored);
  return fs::exists(status) && !fs::is_directory(status);
}

} // namespace

std::vector<std::string> FileLookup::folders() {
  std::vector<std::string> found;
  for (const std::string& folder : {currentFolder(), firstFolder, dataFolder()}) {
    // The start folder is the working folder until something moves away from it.
    if (!folder.empty() && std::find(found.begin(), found.end(), folder) == found.end())
      found.push_back(folder);
  }
  return found;
}

std::string FileLookup::find(const std::string& name) {
  if (name.empty()) return {};
  const fs::path given(name);
  // The working folder is asked with the name itself: a folder one may work in but whose
  // parents one may not pass through answers to a relative name only.
  if (holdsFile(given)) return name;
  if (given.is_absolute()) return {};
  const std::string here = currentFolder();
  for (const std::string& folder : folders()) {
    if (folder == here) continue;
    const fs::path candidate = fs::path(folder) / given;
    if (holdsFile(candidate)) return candidate.string();
  }
  return {};
}

std::string FileLookup::resolve(const std::string& name) {
  if (std::string found = find(name); !found.empty()) return found;
  // A path chosen in a file dialog was looked for nowhere else: its failure is the caller's.
  if (!name.empty() && !fs::path(name).is_absolute())
    Warning() << "'" << name << "' was not found in " << placesText();
  return name;
}

std::string FileLookup::placesText() {
  const std::vector<std::string> all = folders();
  std::string text;
  for (std::size_t at = 0; at < all.size(); ++at) {
    if (at > 0) text += at + 1 == all.size() ? " or " : ", ";
    text += all[at];
  }
  return text;
}

const std::string& FileLookup::startFolder() { return firstFolder; }

std::string FileLookup::dataFolder() {
  std::error_code failed;
  const fs::path program = fs::read_symlink("/proc/self/exe", failed);
  if (failed || program.empty()) return {};
  return (program.parent_path().parent_path() / "share" / "kanvo").string();
}

} // namespace kanvo
