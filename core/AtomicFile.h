#pragma once

#include "core/Failure.h"

#include <sstream>
#include <string>
#include <string_view>

namespace kanvo {

// AtomicFile is the one way the program writes a file (scripts, exported pictures, recordings,
// the saved session log, the request history): either the whole new content is in place, or the
// old file is exactly as it was and the caller hears why. What is written collects in memory;
// commit() puts it on the disk in one of two ways.
//
// Replacing by rename: the content goes to a new file beside the target (same folder, so the
// rename stays on one file system), which gets the old file's permissions, is flushed to the
// disk and only then renamed over the target. That is used for a new file, and for a regular
// file with one link whose owner and group the new file can be given.
//
// Writing in place: a file with more than one name (a hard link), one whose owner or group a
// new file would not keep (a shared script), or one in a folder where no new file can be made
// is written through its own name, as opening it for writing would; its old content is kept
// aside first and put back when the write fails, so a full disk still loses nothing.
//
// A symbolic link is written through to the file it names, a dangling one included (the file
// is made). A target that is not a regular file (a folder, a device, a pipe) or that the
// program may not write is refused and left alone. Bytes are written as given: no line-end
// translation. It shows nothing; the caller tells the user.
//
// A commit holds back the signals that end the program until the file is whole again (see
// SignalHold): a hang-up, an interrupt or a terminate that arrives meanwhile acts after it, so
// the file holds the old content or the new, and nothing is left beside it. A write past the
// file-size limit fails with "File too large" and the old content is put back.
class AtomicFile {
public:
  /// Who may read the file written: as before (a new file as the umask says), or its owner
  /// alone (0600, also for a file that was readable by others).
  enum class Access { asBefore, ownerOnly };

  /// Prepares to write \p path; isOpen() tells whether the target can be written at all.
  explicit AtomicFile(const std::string& path, Access access = Access::asBefore);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  /// False when the target was refused at once (commit() then says why); nothing is written.
  [[nodiscard]] bool isOpen() const { return reasonText.empty(); }
  /// Where the new content is written.
  std::ostream& stream() { return content; }
  /// Puts the new content in place of the target. On failure it says why and what became of
  /// the target, "REASON; AFTERMATH" ("No space left on device; the file was left as it was",
  /// "...; no file was made", or that the old content could not be put back).
  [[nodiscard]] Failure commit();

  /// Writes \p bytes as the whole new content of \p path, as commit() does.
  [[nodiscard]] static Failure write(const std::string& path, std::string_view bytes);
  /// Why \p path could not be written, found without touching it; none when it looks as if it
  /// could (a later write may still fail, on a full disk for one).
  [[nodiscard]] static Failure whyNotWritable(const std::string& path);

private:
  bool fail(const std::string& why);
  [[nodiscard]] Failure failure() const;
  [[nodiscard]] std::string aftermath() const;
  [[nodiscard]] bool put();
  [[nodiscard]] bool replaceByRename(const std::string& bytes);
  [[nodiscard]] bool writeInPlace(const std::string& bytes);

  std::string target;     ///< the file itself, symbolic links followed
  std::string reasonText; ///< why writing failed, empty while it did not
  std::ostringstream content;
  bool existed = false; ///< the target was a file before
  bool damaged = false; ///< an in-place write failed and its old content could not go back
  bool committed = false;
  Access access = Access::asBefore;
};

} // namespace kanvo
