#pragma once

#include <fstream>
#include <string>

namespace kanvo {

// AtomicFile replaces a file as one step: what is written goes to a new file beside the target
// (same folder, so the final rename stays on one file system), which is flushed to the disk and
// only then renamed over the target. Until commit() succeeds the target is untouched, so a full
// disk, a missing folder or a write error leaves the old file exactly as it was. It refuses a
// target that exists but is not a regular file (a folder, a device) instead of replacing it,
// writes through a symbolic link to the file it names, and gives a replaced file its old
// permissions. It writes bytes as given: no line-end translation.
class AtomicFile {
public:
  /// Prepares to replace \p path: makes the temporary file. isOpen() tells whether it could.
  explicit AtomicFile(const std::string& path);
  /// Removes the temporary file unless it was committed.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  [[nodiscard]] bool isOpen() const { return out.is_open(); }
  /// Where the new content is written.
  std::ostream& stream() { return out; }
  /// Flushes the new content to the disk and puts it in place of the target; false when any
  /// step failed (the target then is as it was, and the temporary file is gone).
  [[nodiscard]] bool commit();

private:
  std::string target;
  std::string temporary;
  std::ofstream out;
  bool committed = false;
};

} // namespace kanvo
