#pragma once

#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace kanvo {

// PrivateWorkingDirectory moves a whole test program into a scratch directory of its own before
// the first test and, after the last, back to where it started, removing the directory. ctest
// starts the tests of one binary as parallel processes in one folder, and whatever the program
// writes into its working directory (client_log.txt above all) would otherwise be shared by
// them. It does not reopen such files: a log the program opened at start-up is still the one in
// the starting folder until the test program opens it anew.
class PrivateWorkingDirectory : public ::testing::Environment {
public:
  /// The directory will be named after \p label (see ScratchDirectory).
  explicit PrivateWorkingDirectory(std::string label) : label(std::move(label)) {}
  void SetUp() override { directory.emplace(label, ScratchDirectory::Enter::yes); }
  void TearDown() override { directory.reset(); }
  /// The directory while the tests run, an empty path before and after.
  std::filesystem::path path() const { return directory ? directory->path() : ""; }

private:
  std::string label;
  std::optional<ScratchDirectory> directory;
};

} // namespace kanvo
