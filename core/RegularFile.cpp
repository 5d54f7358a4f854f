/*
 * Turns what the system reports about a path into a Failure in words, empty when nothing stands
 * against it; the kind of file is settled first, and read permission is asked only for a regular
 * file.
 */
#include "core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kanvo {

namespace {

// What a file that is not a regular one is, in the words of a message.
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

} // namespace

Failure RegularFile::whyNot(const std::string& path) {
  if (path.empty()) return Failure(std::strerror(ENOENT));
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return Failure(std::strerror(errno));
  if (!S_ISREG(info.st_mode))
    return Failure(std::string(kindOf(info.st_mode)) + ", not a regular file");
  return {};
}

Failure RegularFile::whyUnreadable(const std::string& path) {
  if (Failure why = whyNot(path)) return why;
  // AT_EACCESS asks for the effective user and group, which open() goes by, not the real ones.
  if (faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0)
    return Failure(std::strerror(errno));
  return {};
}

} // namespace kanvo
