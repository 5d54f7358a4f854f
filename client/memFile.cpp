#include "client/memFile.h"

#include "core/RegularFile.h"

#include <cstring>
#include <limits>
#include <new>

namespace kanvo {

memFile::memFile(const String& path)
    : buffer(nullptr), readPos(nullptr), byteCount(0), fileName(path), loadState(0) {
  // Only a regular file is opened: opening a named pipe waits for a writer, and a device such
  // as /dev/zero has no end. Anything else cannot be opened, as a missing file cannot.
  if (RegularFile::is(path.text())) open(path.text(), std::ios::in | std::ios::binary);
  if (!is_open()) setstate(std::ios::failbit);
  loadState = good() ? 0 : 1;
}

memFile::~memFile() { delete[] buffer; }

bool memFile::readAll() {
  if (!fail() && !bad()) {
    // The seek answers the position it reached: asking for it again would cost one more
    // system call, which is a good part of opening a short script.
    const std::streamoff length = rdbuf()->pubseekoff(0, std::ios::end, std::ios::in);
    // byteCount is 32 bits and the buffer needs one more byte for the NUL: a longer file (or
    // one whose length cannot be measured, as a directory's) is not readable here.
    if (length < 0 || length >= std::numeric_limits<std::int32_t>::max()) {
      byteCount = -1;
      setstate(std::ios::failbit);
    } else {
      byteCount = static_cast<std::int32_t>(length);
    }
  } else {
    byteCount = -1;
  }
  if (rdstate() == std::ios::goodbit) {
    delete[] buffer;
    buffer = new (std::nothrow) char[static_cast<std::size_t>(byteCount) + 1];
    seekg(0, std::ios::beg);
    readPos = buffer;
  }
  if (buffer == nullptr || byteCount < 0) return false;

  read(buffer, byteCount);
  byteCount = static_cast<std::int32_t>(gcount());
  buffer[byteCount] = '\0';
  loadState = 2;
  if (bad()) return false;
  loadState = 3;
  return true;
}

char* memFile::nextLine() {
  if (readPos == nullptr) return nullptr;
  char* const start = readPos;
  // strchr stops at the first LF or, failing that, at the NUL, as the scan must.
  char* const lineEnd = std::strchr(start, '\n');
  if (lineEnd == nullptr) {
    // Stopping at the NUL leaves readPos there, so every later call ends here too.
    readPos = start + std::strlen(start);
    return nullptr;
  }
  *lineEnd = '\0';
  readPos = lineEnd + 1;
  return start;
}

} // namespace kanvo
