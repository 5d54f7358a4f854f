#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace kanvo {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory(const std::string& label, Enter enter) {
  // mkdtemp, not a name made of the process id: tests of one binary run as parallel processes
  // and a test may make several of these, so only the system can promise a fresh name.
  const std::string pattern = (fs::temp_directory_path() / ("kanvo_" + label + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr)
    throw fs::filesystem_error("cannot make a scratch directory", pattern,
                               std::error_code(errno, std::generic_category()));
  directory = fs::canonical(name.data());
  if (enter == Enter::no) return;
  previous = fs::current_path();
  fs::current_path(directory);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  if (!previous.empty()) fs::current_path(previous, ignored);
  if (!kept) fs::remove_all(directory, ignored);
}

std::string ScratchDirectory::labelForCurrentTest(const std::string& prefix) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test != nullptr ? test->name() : "none";
  // Parameterised tests are named "Case/0"; a label must stay one path component.
  std::replace(name.begin(), name.end(), '/', '_');
  return prefix + "_" + name;
}

} // namespace kanvo
