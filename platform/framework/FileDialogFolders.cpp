/*
 * Picks the folders by testing candidates in order of preference against the disk at the time of
 * the call. chosen() stores the last folder opened from and the last saved to in state shared by
 * the whole process, which forOpening() and forSaving() read back. savingName() and savingFolder()
 * put a proposed path through the same test, so the name and the folder they give belong together.
 */
#include "platform/framework/FileDialogFolders.h"

#include "core/DocumentsFolder.h"
#include "core/FileLookup.h"
#include "core/StateFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kanvo {

namespace fs = std::filesystem;

namespace {

struct Remembered {
  std::string opened, saved;
};

Remembered& remembered() {
  static Remembered folders;
  return folders;
}

bool isFolder(const std::string& folder) {
  // With an error code the query returns false on failure instead of throwing, so a folder that
  // cannot be examined counts as none.
  std::error_code error;
  return !folder.empty() && fs::is_directory(folder, error);
}

// The same folder, however it is spelled.
bool sameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  return !a.empty() && !b.empty() && fs::equivalent(a, b, error);
}

std::string absoluteFolderOf(const fs::path& path) {
  std::error_code error;
  // A relative path is resolved against the working folder: when that is /home/a, "b.txt" gives
  // "/home/a".
  return fs::absolute(path, error).parent_path().string();
}

std::string workingFolder() {
  std::error_code error;
  return fs::current_path(error).string();
}

} // namespace

namespace {

// Whether the folder \p path names is one to save in.
bool ownFolderSaves(const fs::path& path) {
  return FileDialogFolders::savesIn(absoluteFolderOf(path));
}

} // namespace

bool FileDialogFolders::savesIn(const std::string& folder) {
  // The installed data stays as packaged, even for a user who may write there.
  return isFolder(folder) && ::access(folder.c_str(), W_OK) == 0 &&
         !sameFolder(folder, StateFolder::path()) && !sameFolder(folder, FileLookup::dataFolder());
}

std::string FileDialogFolders::forOpening() {
  if (isFolder(remembered().opened)) return remembered().opened;
  const std::string working = workingFolder();
  if (isFolder(working) && !sameFolder(working, StateFolder::path())) return working;
  if (const std::string data = FileLookup::dataFolder(); isFolder(data)) return data;
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : working;
}

std::string FileDialogFolders::forSaving() {
  // Tested again on each call, since the folder may have been removed or become read-only after it
  // was chosen.
  if (savesIn(remembered().saved)) return remembered().saved;
  if (const std::string documents = DocumentsFolder::path(); savesIn(documents)) return documents;
  // A documents folder the user cannot write to leaves the home folder, or where the program is.
  const char* home = std::getenv("HOME");
  if (home != nullptr && savesIn(home)) return home;
  return workingFolder();
}

std::string FileDialogFolders::savingName(const std::string& proposed) {
  const fs::path path(proposed);
  // A bare name is let through first, because ownFolderSaves() would test the working folder for
  // it.
  if (!path.has_parent_path() || ownFolderSaves(path)) return proposed;
  return path.filename().string();
}

std::string FileDialogFolders::savingFolder(const std::string& proposed) {
  const fs::path path(proposed);
  if (path.has_parent_path() && ownFolderSaves(path)) return absoluteFolderOf(path);
  return forSaving();
}

void FileDialogFolders::chosen(bool opened, const std::string& path) {
  const std::string folder = absoluteFolderOf(path);
  // A path that cannot be made absolute leaves the earlier choice in place.
  if (folder.empty()) return;
  (opened ? remembered().opened : remembered().saved) = folder;
}

void FileDialogFolders::forget() { remembered() = Remembered{}; }

} // namespace kanvo
