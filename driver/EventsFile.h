#pragma once

#include "core/Failure.h"

#include <cstddef>
#include <string>

namespace kanvo {

// EventsFile reads the events file to play, whole, by one rule: it must be a regular file, or
// a descriptor the person handed over on purpose: the standard input ("-" or /dev/stdin) or a
// pipe the shell opened for the program (process substitution gives /dev/fd/N, also read as
// /proc/self/fd/N). Anything else is refused before it is opened: a named pipe on the disk
// would hold the program until something writes into it, a device may never end, and a folder
// holds no events. A file larger than the limit is refused as well, so that what the player
// keeps in memory stays a small multiple of a sensible file. It parses nothing.
class EventsFile {
public:
  /// The largest events file read: 4 MiB. Each line becomes an event of its own of about two
  /// hundred bytes, so even a file of the shortest lines ("key s") holds some 130 MB as events.
  static constexpr std::size_t limit = std::size_t{4} << 20;

  /// The content of the events file \p path into \p content; on a refusal, "cannot read
  /// 'PATH': WHY".
  [[nodiscard]] static Failure read(const std::string& path, std::string& content);
};

} // namespace kanvo
