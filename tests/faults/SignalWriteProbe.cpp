// Writes SIZE bytes of "N" as the whole content of FILE through the program's file writer and
// prints "written" or why it could not, while one signal arrives in the middle of the write:
// the probe stands in for the system's pwrite, lets half of the first large write through and
// raises SIGNAL before it goes on. "XFSZ" instead sets the file-size limit to half the content,
// so that the system itself stops the write.
#include "core/AtomicFile.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

namespace {

int signalToRaise = 0;

} // namespace

// The writer's calls of pwrite land here: the program's own definition is found before the C
// library's.
extern "C" ssize_t pwrite(int fd, const void* bytes, size_t size, off_t offset) {
  if (signalToRaise != 0 && size > 1) {
    const size_t half = size / 2;
    const long done = syscall(SYS_pwrite64, fd, bytes, half, offset);
    raise(std::exchange(signalToRaise, 0));
    return static_cast<ssize_t>(done);
  }
  return static_cast<ssize_t>(syscall(SYS_pwrite64, fd, bytes, size, offset));
}

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: " << argv[0] << " FILE SIZE TERM|INT|HUP|XFSZ\n";
    return 2;
  }
  const size_t size = std::strtoul(argv[2], nullptr, 10);
  const std::string name = argv[3];
  if (name == "XFSZ") {
    const rlim_t limit = size / 2;
    const rlimit fileSize{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) return 3;
  } else {
    signalToRaise = name == "TERM" ? SIGTERM : name == "INT" ? SIGINT : SIGHUP;
  }
  const kanvo::Failure failure = kanvo::AtomicFile::write(argv[1], std::string(size, 'N'));
  std::cout << (failure ? failure.what() : "written") << std::endl;
  return 0;
}
