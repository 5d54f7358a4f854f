#include "manager/ModuleLoader.h"

#include "tests/manager/ManagerTestSupport.h"
#include "tests/support/ScratchDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

using namespace kanvo;

namespace fs = std::filesystem;

namespace {

// The time a file was last written.
timespec modifiedOf(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(stat(file.c_str(), &status), 0) << file;
  return status.st_mtim;
}

// Sets the time \p file was last written to \p when.
void setModified(const fs::path& file, timespec when) {
  const timespec times[2] = {{0, UTIME_OMIT}, when};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
}

// Writes \p bytes over \p file through its own name: the same file, a new content.
void writeInPlace(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

} // namespace

// A module file is reloaded when anything that tells one content from another has changed: its
// size, the time it was written, or the file itself (a new one renamed into its place). The
// modules here are no libraries at all, so none ever loads; a file that did not load is kept
// and tried again all the same, and the decision to try is what these rows look at.
TEST(ModuleLoader, AModuleIsLoadedAgainWhenItsFileChangedInAnyWay) {
  const std::string old = "not a library, version 1";
  const struct Row {
    const char* name;
    std::function<void(const fs::path&)> change;
    int reloaded;
  } rows[] = {
      {.name = "a file left alone", .change = [](const fs::path&) {}, .reloaded = 0},
      {.name = "the same size written anew (cp over it)",
       .change =
           [](const fs::path& file) {
             const timespec before = modifiedOf(file);
             writeInPlace(file, "not a library, version 2");
             setModified(file, {before.tv_sec + 1, before.tv_nsec});
           },
       .reloaded = 1},
      {.name = "another size written in place, the time put back",
       .change =
           [](const fs::path& file) {
             const timespec before = modifiedOf(file);
             writeInPlace(file, "not a library, version 10");
             setModified(file, before);
           },
       .reloaded = 1},
      {.name = "a new file of the same size and time renamed over it",
       .change =
           [](const fs::path& file) {
             const timespec before = modifiedOf(file);
             const fs::path built = file.parent_path() / "built.tmp";
             writeInPlace(built, "not a library, version 3");
             setModified(built, before);
             fs::rename(built, file);
           },
       .reloaded = 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    freshAdministrator();
    ScratchDirectory folder(ScratchDirectory::labelForCurrentTest("modules"));
    const fs::path file = folder.path() / "changing.so";
    writeInPlace(file, old);
    std::ostringstream errors;
    ModuleLoader loader(errors);
    EXPECT_EQ(loader.loadFolders({folder.path().string()}), 0);
    EXPECT_NE(errors.str().find("changing.so not loaded"), std::string::npos) << errors.str();
    row.change(file);
    EXPECT_EQ(loader.reloadChanged(), row.reloaded);
    EXPECT_EQ(loader.reloadChanged(), 0) << "a change is acted on once";
  }
}
