#pragma once

#include "core/String.h"

#include <cstdint>
#include <fstream>

namespace kanvo {

// memFile reads a whole file into one buffer with one read and hands it out line by line,
// cutting the lines in place (each LF becomes a NUL). It is an input file stream, so it carries
// the stream's state flags. It never allocates per line, never writes, and refuses a file whose
// length does not fit byteCount (2 GiB and more): such a file is treated as not readable. What is
// not a regular file (a named pipe, a device, a folder) is not opened at all.
class memFile : public std::ifstream {
public:
  /// Opens \p path for reading without line-end translation, when it is a regular file.
  explicit memFile(const String& path);
  /// Frees the buffer; the base closes the file.
  ~memFile() override;
  memFile(const memFile&) = delete;
  memFile& operator=(const memFile&) = delete;

  /// Takes the whole file into buffer; false when it could not be read.
  [[nodiscard]] bool readAll();
  /// The next LF-terminated line (LF cut off), or null when no complete line is left.
  [[nodiscard]] char* nextLine();

  /// The whole file followed by one NUL; null until readAll has allocated it.
  char* buffer;
  /// The start of the text not yet handed out; null until readAll has allocated buffer.
  char* readPos;
  /// The bytes in buffer before the NUL: first the measured length, then the bytes read.
  std::int32_t byteCount;
  /// The path given at construction.
  String fileName;
  /// 0 opened, 1 opening failed, 2 read attempted and the stream went bad, 3 read completed.
  std::int32_t loadState;
};

} // namespace kanvo
