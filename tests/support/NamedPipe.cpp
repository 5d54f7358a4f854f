#include "tests/support/NamedPipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

namespace kanvo {

NamedPipe::NamedPipe(std::filesystem::path path) : where(std::move(path)) {
  if (mkfifo(where.c_str(), 0600) != 0)
    throw std::filesystem::filesystem_error("cannot make a named pipe", where,
                                            std::error_code(errno, std::generic_category()));
  watcher = std::thread([this] { watch(); });
}

NamedPipe::~NamedPipe() {
  {
    const std::lock_guard<std::mutex> held(lock);
    done = true;
  }
  stopping.notify_all();
  watcher.join();
  unlink(where.c_str());
}

bool NamedPipe::rescued() const {
  const std::lock_guard<std::mutex> held(lock);
  return reader;
}

void NamedPipe::watch() {
  std::unique_lock<std::mutex> held(lock);
  while (!done) {
    // A writer's non-blocking open succeeds only while some reader has the pipe open (or waits
    // in its open): that reader is caught, and let go with an empty file when it is closed.
    const int fd = open(where.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      reader = true;
      close(fd);
    }
    stopping.wait_for(held, std::chrono::milliseconds(20));
  }
}

} // namespace kanvo
