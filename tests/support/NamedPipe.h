#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace kanvo {

// NamedPipe makes a named pipe (FIFO) for a test that hands it to code which must not open it
// for reading. Should that code open it after all, it would wait for a writer for ever; the
// pipe's watcher notices the reader, becomes its writer and goes, so the reader gets an empty
// file, the test goes on and rescued() tells it that the pipe was opened. The pipe is removed on
// destruction. It checks nothing by itself.
class NamedPipe {
public:
  /// Makes the pipe at \p path; throws std::filesystem::filesystem_error when it cannot.
  explicit NamedPipe(std::filesystem::path path);
  ~NamedPipe();
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return where; }
  /// True when some reader opened the pipe.
  [[nodiscard]] bool rescued() const;

private:
  void watch();

  std::filesystem::path where;
  mutable std::mutex lock;
  std::condition_variable stopping;
  bool done = false;
  bool reader = false;
  std::thread watcher;
};

} // namespace kanvo
