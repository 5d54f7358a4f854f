#include "client/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace kanvo {

namespace {

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path names, through symbolic links; the path itself when it names nothing yet.
std::string resolved(const std::string& path) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char real[PATH_MAX];
  return realpath(path.c_str(), real) != nullptr ? std::string(real) : std::string();
}

// The permissions a new file gets from the process's umask.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Flushes the file \p path holds to the disk.
bool synced(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

} // namespace

AtomicFile::AtomicFile(const std::string& path) : target(resolved(path)) {
  if (target.empty() || fileOf(target).empty()) return;
  mode_t mode = newFileMode();
  struct stat existing {};
  if (stat(target.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) return;
    mode = existing.st_mode & 07777;
  }
  std::string name = folderOf(target) + "/." + fileOf(target) + ".saving-XXXXXX";
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0) return;
  temporary = buffer.data();
  const bool ready = fchmod(fd, mode) == 0;
  close(fd);
  if (ready) out.open(temporary, std::ios::out | std::ios::binary | std::ios::trunc);
}

AtomicFile::~AtomicFile() {
  if (out.is_open()) out.close();
  if (!committed && !temporary.empty()) unlink(temporary.c_str());
}

bool AtomicFile::commit() {
  if (!out.is_open() || committed) return false;
  // The stream's own buffer goes out first: a full disk often shows only here.
  out.flush();
  const bool written = !out.fail();
  out.close();
  if (!written || out.fail() || !synced(temporary, O_RDONLY)) return false;
  if (rename(temporary.c_str(), target.c_str()) != 0) return false;
  committed = true;
  // The rename itself reaches the disk with the folder; the new file is in place either way.
  (void)synced(folderOf(target), O_RDONLY | O_DIRECTORY);
  return true;
}

} // namespace kanvo
