// Fuzzes memFile on arbitrary file contents: the whole file is read, and nextLine hands out
// exactly the LF-terminated lines before the first NUL, in order, then null for good.
#include "client/memFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string& scratchPath() {
  static const std::string path = "/tmp/kanvo_fuzz_memfile." + std::to_string(getpid());
  return path;
}

void expect(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "memFile: %s\n", what);
  std::abort();
}

std::vector<std::string> linesReference(const std::string& bytes) {
  const std::string text = bytes.substr(0, bytes.find('\0'));
  std::vector<std::string> lines;
  for (size_t from = 0, lf; (lf = text.find('\n', from)) != std::string::npos; from = lf + 1)
    lines.push_back(text.substr(from, lf - from));
  return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(scratchPath(), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  memFile file(String(scratchPath().c_str()));
  expect(file.loadState == 0, "an existing file did not open");
  expect(file.readAll(), "the whole file was not read");
  expect(file.loadState == 3, "load state after a full read");
  expect(file.byteCount == static_cast<std::int32_t>(size), "byte count");
  expect(std::memcmp(file.buffer, data, size) == 0 && file.buffer[size] == '\0', "buffer");
  std::vector<std::string> lines;
  for (char* line = file.nextLine(); line != nullptr; line = file.nextLine())
    lines.emplace_back(line);
  expect(lines == linesReference(bytes), "lines");
  expect(file.nextLine() == nullptr, "a line after the end");
  return 0;
}
