#pragma once

#include "core/Failure.h"

#include <string>

namespace kanvo {

// RegularFile tells whether a path names a regular file, before anything opens it: opening a
// named pipe for reading waits for a writer that may never come, and a device such as /dev/zero
// never ends. Every read of a file a person or a script named (scripts, images, help files,
// request history) asks here first and treats a refusal as any file that cannot be read. It
// follows symbolic links and opens nothing; it does not look inside the file.
class RegularFile {
public:
  /// True when \p path names a regular file (through symbolic links).
  [[nodiscard]] static bool is(const std::string& path) { return !whyNot(path); }
  /// Why \p path is no regular file ("No such file or directory", "Too many levels of symbolic
  /// links", "a named pipe, not a regular file", ...); none when it is one.
  [[nodiscard]] static Failure whyNot(const std::string& path);
  /// Why \p path cannot be read as a regular file: whyNot(), or that the program may not read
  /// it ("Permission denied"); none when it can.
  [[nodiscard]] static Failure whyUnreadable(const std::string& path);
};

} // namespace kanvo
