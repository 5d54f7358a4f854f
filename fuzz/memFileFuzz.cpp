// Fuzzes memFile on arbitrary file contents: the whole file is read, and nextLine hands out
// exactly the LF-terminated lines before the first NUL, in order, then null for good.
#include "client/memFile.h"

#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kanvo;

namespace {

const std::string& scratchPath() {
  static const std::string path = "/tmp/kanvo_fuzz_memfile." + std::to_string(getpid());
  return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(scratchPath(), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  memFile file(String(scratchPath().c_str()));
  fuzzCheck(file.loadState == 0, "an existing file did not open");
  fuzzCheck(file.readAll(), "the whole file was not read");
  fuzzCheck(file.loadState == 3, "load state after a full read");
  fuzzCheck(file.byteCount == static_cast<std::int32_t>(size), "byte count");
  fuzzCheck(std::memcmp(file.buffer, data, size) == 0 && file.buffer[size] == '\0', "buffer");
  std::vector<std::string> lines;
  for (char* line = file.nextLine(); line != nullptr; line = file.nextLine())
    lines.emplace_back(line);
  fuzzCheck(lines == linesBeforeNul(bytes), "lines");
  fuzzCheck(file.nextLine() == nullptr, "a line after the end");
  return 0;
}
