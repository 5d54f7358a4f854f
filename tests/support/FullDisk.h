#pragma once

#include <sys/resource.h>

namespace kanvo {

// FullDisk makes the disk seem full past a number of bytes for as long as the object lives, as
// a file size limit makes it and without needing the superuser: a write that would make a file
// larger fails (EFBIG) instead of stopping the program with a signal. Programs started meanwhile
// inherit both the limit and the ignored signal. It does not say what a test should expect.
class FullDisk {
public:
  /// Every file ends at \p bytes from now until destruction.
  explicit FullDisk(rlim_t bytes);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  /// False when the limit could not be set (the test should skip).
  [[nodiscard]] bool active() const { return set; }

private:
  rlimit before{};
  void (*previous)(int) = nullptr;
  bool set = false;
};

} // namespace kanvo
