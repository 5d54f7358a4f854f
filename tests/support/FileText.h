#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace kanvo {

// The tests' way of putting bytes into files and reading them back, byte for byte (no line-end
// translation, NUL bytes kept), and of moving a log stream the program opened at start-up into
// the working directory a test runs in.

/// The bytes of the file \p path ("" when it cannot be read).
std::string readFile(const std::filesystem::path& path);
/// Writes \p bytes to the file \p path, replacing what it held.
void writeFile(const std::filesystem::path& path, const std::string& bytes);
/// Closes \p log and opens it again on \p path, emptied.
void reopenEmpty(std::ofstream& log, const std::filesystem::path& path);

} // namespace kanvo
