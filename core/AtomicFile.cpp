#include "core/AtomicFile.h"

#include "core/LogFile.h"
#include "core/SignalHold.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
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

std::string lastError() { return std::strerror(errno); }

// The file \p path names, through symbolic links: the path the last link points to even when
// nothing is there yet (opening a dangling link for writing makes that file). Empty, with
// \p why set, when the links go round in a loop or cannot be read.
std::string resolved(const std::string& path, std::string& why) {
  std::string current = path;
  // As many links as the system itself follows before it gives up with ELOOP.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat link {};
    if (lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return current;
    std::vector<char> text(static_cast<size_t>(link.st_size > 0 ? link.st_size : PATH_MAX) + 1);
    const ssize_t length = readlink(current.c_str(), text.data(), text.size() - 1);
    if (length < 0) {
      why = lastError();
      return {};
    }
    const std::string next(text.data(), static_cast<size_t>(length));
    if (next.empty()) return current;
    current = next.front() == '/' ? next : folderOf(current) + "/" + next;
  }
  errno = ELOOP;
  why = lastError();
  return {};
}

// The permissions a new file gets from the process's umask.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes all of \p size bytes from the start of the file; false (errno set) when the file took
// fewer. \p written counts the bytes that reached the file either way.
bool writeAll(int fd, const char* bytes, size_t size, size_t& written) {
  written = 0;
  while (written < size) {
    const ssize_t done = pwrite(fd, bytes + written, size - written, static_cast<off_t>(written));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      if (done == 0) errno = EIO;
      return false;
    }
    written += static_cast<size_t>(done);
  }
  return true;
}

bool writeAll(int fd, const char* bytes, size_t size) {
  size_t written = 0;
  return writeAll(fd, bytes, size, written);
}

// Puts \p old back into the file after a failed in-place write that reached \p written bytes
// of it: only what was overwritten is written again, so that a write stopped by the file-size
// limit is undone within that limit; then the file gets its old length back.
bool putBack(int fd, const std::string& old, size_t written) {
  if (!writeAll(fd, old.data(), std::min(written, old.size()))) return false;
  struct stat info {};
  if (fstat(fd, &info) != 0) return false;
  if (info.st_size != static_cast<off_t>(old.size()) &&
      ftruncate(fd, static_cast<off_t>(old.size())) != 0)
    return false;
  return fsync(fd) == 0;
}

// The whole content of the open file \p fd into \p out; false (errno set) when it could not be
// read.
bool readAll(int fd, std::string& out) {
  char block[65536];
  off_t offset = 0;
  for (;;) {
    const ssize_t got = pread(fd, block, sizeof block, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    out.append(block, static_cast<size_t>(got));
    offset += got;
  }
}

// Makes room for \p size bytes without changing the file: on a full disk this fails before a
// byte is written. A file system that cannot reserve space is not an error; the write finds out.
bool reserve(int fd, size_t size) {
  if (size == 0) return true;
#ifdef FALLOC_FL_KEEP_SIZE
  if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return true;
  return errno == EOPNOTSUPP || errno == ENOSYS || errno == EINTR;
#else
  (void)fd;
  return true;
#endif
}

// Flushes the folder \p path to the disk, so that a rename in it is there too.
void syncFolder(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

} // namespace

AtomicFile::AtomicFile(const std::string& path, Access access) : access(access) {
  std::string why;
  target = resolved(path, why);
  if (target.empty()) {
    (void)fail(why.empty() ? std::strerror(ENOENT) : why);
    return;
  }
  struct stat existing {};
  existed = stat(target.c_str(), &existing) == 0;
  if (const Failure refused = whyNotWritable(target)) (void)fail(refused.what());
}

bool AtomicFile::fail(const std::string& why) {
  if (reasonText.empty()) reasonText = why.empty() ? "the file could not be written" : why;
  return false;
}

std::string AtomicFile::aftermath() const {
  if (damaged) return "its old content could not be put back";
  return existed ? "the file was left as it was" : "no file was made";
}

Failure AtomicFile::failure() const {
  if (reasonText.empty()) return {};
  return Failure(reasonText + "; " + aftermath());
}

Failure AtomicFile::commit() {
  if (committed) return Failure("the content was put in place already");
  if (put()) return {};
  return failure();
}

bool AtomicFile::put() {
  if (!isOpen()) return false;
  // From here until the file is whole again, new or old, no signal ends the program.
  const SignalHold hold;
  if (content.fail()) return fail("the content could not be made");
  const std::string bytes = std::move(content).str();
  struct stat existing {};
  if (stat(target.c_str(), &existing) != 0) {
    if (errno != ENOENT) return fail(lastError());
    existed = false;
    committed = replaceByRename(bytes);
    return committed;
  }
  existed = true;
  if (!S_ISREG(existing.st_mode)) return fail("not a regular file");
  // One name only: another name would keep the old text after a rename.
  committed = existing.st_nlink == 1 ? replaceByRename(bytes) : writeInPlace(bytes);
  return committed;
}

bool AtomicFile::replaceByRename(const std::string& bytes) {
  struct stat old {};
  const bool replacing = stat(target.c_str(), &old) == 0;
  const std::string pattern = folderOf(target) + "/." + fileOf(target) + ".saving-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    // A folder where no new file can be made still lets an existing file be written.
    if (replacing) return writeInPlace(bytes);
    return fail(lastError());
  }
  const std::string temporary = name.data();
  auto giveUp = [&](const std::string& why) {
    close(fd);
    unlink(temporary.c_str());
    return fail(why);
  };
  const mode_t mode = access == Access::ownerOnly ? mode_t{0600}
                      : replacing                 ? old.st_mode & 07777
                                                  : newFileMode();
  if (fchmod(fd, mode) != 0) return giveUp(lastError());
  if (replacing) {
    struct stat made {};
    if (fstat(fd, &made) != 0) return giveUp(lastError());
    // The new file must belong to whom the old one did; when it cannot, the old file is
    // written through its own name and keeps its owner and group.
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        fchown(fd, old.st_uid, old.st_gid) != 0) {
      close(fd);
      unlink(temporary.c_str());
      return writeInPlace(bytes);
    }
  }
  if (!reserve(fd, bytes.size()) || !writeAll(fd, bytes.data(), bytes.size()) || fsync(fd) != 0)
    return giveUp(lastError());
  if (close(fd) != 0) {
    const std::string why = lastError();
    unlink(temporary.c_str());
    return fail(why);
  }
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    const std::string why = lastError();
    unlink(temporary.c_str());
    return fail(why);
  }
  // The rename itself reaches the disk with the folder; the new file is in place either way.
  syncFolder(folderOf(target));
  return true;
}

bool AtomicFile::writeInPlace(const std::string& bytes) {
  const int fd = open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return fail(lastError());
  auto giveUp = [fd, this](const std::string& why) {
    close(fd);
    return fail(why);
  };
  struct stat info {};
  if (fstat(fd, &info) != 0) return giveUp(lastError());
  if (!S_ISREG(info.st_mode)) return giveUp("not a regular file");
  std::string old;
  if (!readAll(fd, old) || !reserve(fd, bytes.size())) return giveUp(lastError());
  // The new content goes over the old from the start and the file is cut to its length only
  // afterwards: the blocks the old content holds need no new room on the disk, so putting it
  // back after a failure does not fail for want of space.
  size_t written = 0;
  const bool whole = writeAll(fd, bytes.data(), bytes.size(), written);
  if (whole && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
      (access != Access::ownerOnly || fchmod(fd, 0600) == 0) && fsync(fd) == 0) {
    return close(fd) == 0 || fail(lastError());
  }
  const std::string why = lastError();
  // Cut to the new length, the old content's tail is gone too: all of it goes back then.
  damaged = !putBack(fd, old, whole ? old.size() : written);
  close(fd);
  return fail(why);
}

Failure AtomicFile::write(const std::string& path, std::string_view bytes) {
  AtomicFile file(path);
  if (file.isOpen()) file.stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file.commit();
}

Failure AtomicFile::whyNotWritable(const std::string& path) {
  std::string why;
  const std::string file = resolved(path, why);
  if (file.empty()) return Failure(why.empty() ? std::strerror(ENOENT) : why);
  if (fileOf(file).empty()) return Failure("not a file name");
  struct stat info {};
  if (stat(file.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return Failure("not a regular file");
    // Its lines would go on into the file taken from under it.
    if (LogFile::isOpenLog(file)) return Failure("it is a log the program has open");
    // As opening it for writing would: a file marked read-only is not replaced behind its
    // owner's back.
    if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) return Failure(lastError());
    return {};
  }
  if (errno != ENOENT) return Failure(lastError());
  const std::string folder = folderOf(file);
  struct stat place {};
  if (stat(folder.c_str(), &place) != 0) return Failure(lastError());
  if (!S_ISDIR(place.st_mode)) return Failure(std::strerror(ENOTDIR));
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return Failure(lastError());
  return {};
}

} // namespace kanvo
