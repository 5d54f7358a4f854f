// Where a file read by a relative name is found: the working folder, the folder the test
// program started in (its ctest folder) and the data folder beside its bin/ folder, in that
// order; an absolute name is taken as it stands.
#include "core/FileLookup.h"
#include "tests/support/FileText.h"
#include "tests/support/InstalledDataFolder.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <unistd.h>

using namespace kanvo;

namespace fs = std::filesystem;

namespace {

// The three folders, each holding the test's file or not, with the working folder a scratch
// one: a file dialog moved the working folder away from where the program started.
class FileLookupTest : public ::testing::Test {
protected:
  FileLookupTest() : start(FileLookup::startFolder()) {}
  ~FileLookupTest() override {
    std::error_code ignored;
    for (const fs::path& folder : {start, data.folder}) fs::remove(folder / name, ignored);
  }

  const std::string name = "LookupProbe" + std::to_string(getpid()) + ".kvs";
  const fs::path start;
  InstalledDataFolder data;
  ScratchDirectory work{"lookup", ScratchDirectory::Enter::yes};
};

// What FileLookup::resolve wrote to the standard error stream.
std::string resolveErrors(const std::string& name, std::string& resolved) {
  std::ostringstream captured;
  std::streambuf* const previous = std::cerr.rdbuf(captured.rdbuf());
  resolved = FileLookup::resolve(name);
  std::cerr.rdbuf(previous);
  return captured.str();
}

} // namespace

TEST_F(FileLookupTest, TheFirstFolderThatHoldsTheFileWins) {
  enum Where { none = 0, working = 1, started = 2, installed = 4 };
  const struct {
    const char* what;
    int holders;
    std::string found;
  } rows[] = {
      {"in the working folder only", working, name},
      {"in the start folder only", started, (start / name).string()},
      {"in the data folder only", installed, (data.folder / name).string()},
      {"working before start", working | started, name},
      {"start before data", started | installed, (start / name).string()},
      {"working before both", working | started | installed, name},
      {"nowhere", none, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::pair<int, fs::path> places[] = {
        {working, work.path()}, {started, start}, {installed, data.folder}};
    for (const auto& [bit, folder] : places) {
      if (row.holders & bit)
        writeFile(folder / name, "Kanvo script file\n");
      else
        fs::remove(folder / name);
    }
    EXPECT_EQ(FileLookup::find(name), row.found);
    // The path found opens the file that is there.
    if (!row.found.empty()) {
      EXPECT_EQ(readFile(row.found), "Kanvo script file\n");
    }
  }
}

TEST_F(FileLookupTest, AFolderOfThatNameIsPassedOver) {
  fs::create_directory(work.path() / name);
  writeFile(data.folder / name, "data");
  EXPECT_EQ(FileLookup::find(name), (data.folder / name).string());
  fs::remove(work.path() / name);
}

TEST_F(FileLookupTest, AnAbsoluteNameIsTakenAsItStands) {
  writeFile(data.folder / name, "data");
  const fs::path elsewhere = work.path() / "sub" / name;
  fs::create_directory(work.path() / "sub");
  EXPECT_EQ(FileLookup::find(elsewhere.string()), "") << "looked up beyond its own folder";
  std::string resolved;
  EXPECT_EQ(resolveErrors(elsewhere.string(), resolved), "") << "a chosen path is not reported";
  EXPECT_EQ(resolved, elsewhere.string());
  writeFile(elsewhere, "there");
  EXPECT_EQ(FileLookup::find(elsewhere.string()), elsewhere.string());
}

TEST_F(FileLookupTest, AFileFoundNowhereIsOneLineNamingTheFolders) {
  std::string resolved;
  const std::string errors = resolveErrors(name, resolved);
  EXPECT_EQ(resolved, name) << "the caller meets the missing file as before";
  EXPECT_EQ(errors, "runkanvo: '" + name + "' was not found in " + work.path().string() + ", " +
                        start.string() + " or " + data.folder.string() + "\n");

  writeFile(data.folder / name, "data");
  EXPECT_EQ(resolveErrors(name, resolved), "");
  EXPECT_EQ(resolved, (data.folder / name).string());
}

TEST_F(FileLookupTest, TheStartFolderIsNamedOnceWhenItIsTheWorkingFolder) {
  fs::current_path(start);
  EXPECT_EQ(FileLookup::placesText(), start.string() + " or " + data.folder.string());
  EXPECT_EQ(FileLookup::folders(),
            (std::vector<std::string>{start.string(), data.folder.string()}));
}
