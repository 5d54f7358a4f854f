#pragma once

#include "core/Failure.h"

#include <functional>
#include <memory>
#include <string>

namespace kanvo {

// FolderWatch tells when a file of a watched folder has been replaced or written anew: renamed
// into the folder (as a rebuild puts a new file over the old one) or closed after writing.
// Only files whose names end in the watch's suffix count. It reads the system's notices in the
// toolkit's loop and calls back once for each batch of notices that named such a file; a call
// back that cannot act at that moment returns false and is called again a little later. It
// does not look at what changed, and it never reads or loads a file itself.
//
// It reads the system's file notices itself rather than through the toolkit's file watcher:
// that watcher sees a new file renamed over a watched one, but a folder watch of it misses a
// file written in place (cp over an existing file) and a file watch tells of such a file at
// its first write, half written. Only "closed after writing" says the file is whole.
class FolderWatch {
public:
  /// Watches files ending in \p suffix; \p changed returns false when it cannot act now.
  FolderWatch(std::string suffix, std::function<bool()> changed);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  /// Watches \p folder too; fails with the reason when it cannot.
  [[nodiscard]] Failure watch(const std::string& folder);

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

} // namespace kanvo
