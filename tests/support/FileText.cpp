/*
 * Reads and writes whole files in binary mode and restarts a log stream on a new path.
 */
#include "tests/support/FileText.h"

#include <sstream>

namespace kanvo {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void reopenEmpty(std::ofstream& log, const std::filesystem::path& path) {
  // Closing a log that was not open sets failbit; clear() drops it before the new open.
  log.close();
  log.clear();
  log.open(path, std::ios::out | std::ios::trunc);
}

} // namespace kanvo
