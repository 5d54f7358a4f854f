/*
 * Loads one events source whole into a string, or gives back the reason it could not. The path is
 * classed first, because a handed-over descriptor may be a pipe while other paths must pass
 * RegularFile's check. Only then is it opened and drained block by block, and every refusal is
 * worded by one helper.
 */
#include "driver/EventsFile.h"

#include "core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace kanvo {

namespace {

// A name of a descriptor already open in the program: the standard input, or what the shell's
// process substitution hands over.
bool namesAnOpenDescriptor(const std::string& path) {
  if (path == "-" || path == "/dev/stdin") return true;
  for (std::string_view folder :
       {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/")}) {
    // At least one digit must follow the folder and nothing else may: "/dev/fd/63" matches,
    // "/dev/fd/" and "/dev/fd/6/x" do not.
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
        path.find_first_not_of("0123456789", folder.size()) == std::string::npos)
      return true;
  }
  return false;
}

Failure refused(const std::string& path, const std::string& why) {
  return Failure("cannot read '" + path + "': " + why);
}

// Why the descriptor \p path names may not be read as events: only a regular file or a pipe.
Failure whyNotHandedOver(const std::string& path) {
  struct stat info {};
  const int status = path == "-" ? fstat(STDIN_FILENO, &info) : stat(path.c_str(), &info);
  if (status != 0) return Failure(std::strerror(errno));
  if (S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode)) return {};
  if (S_ISDIR(info.st_mode)) return Failure("a folder, not a regular file");
  return Failure("neither a regular file nor a pipe");
}

} // namespace

Failure EventsFile::read(const std::string& path, std::string& content) {
  const bool handedOver = namesAnOpenDescriptor(path);
  if (const Failure why = handedOver ? whyNotHandedOver(path) : RegularFile::whyUnreadable(path))
    return refused(path, why.what());
  // The standard input is duplicated so that closing fd later leaves the program's own descriptor
  // open.
  const int fd = path == "-" ? dup(STDIN_FILENO) : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return refused(path, std::strerror(errno));
  content.clear();
  char block[65536];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Saved first, since close may overwrite errno.
      const int error = errno;
      close(fd);
      return refused(path, std::strerror(error));
    }
    if (got == 0) break;
    // Counted while reading, as a pipe has no size to ask for beforehand. Exactly 4194304 bytes
    // pass; one more is refused before it is appended.
    if (content.size() + static_cast<std::size_t>(got) > limit) {
      close(fd);
      content.clear();
      return refused(path, "larger than 4 MiB, the most an events file may hold");
    }
    content.append(block, static_cast<std::size_t>(got));
  }
  close(fd);
  return {};
}

} // namespace kanvo
