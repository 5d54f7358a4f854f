/*
 * Checks the two steps to the state folder: path works out its name from the two values passed in,
 * and make creates it on disk. The first is tested on plain strings and needs no folder; the
 * second works below a scratch directory through absolute paths.
 */
#include "core/StateFolder.h"
#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kanvo;

TEST(StateFolderTest, TheStateFolderOfTheBaseDirectoryConvention) {
  // A null pointer stands for an unset variable. An empty or relative stateHome falls through to
  // home, and an empty result means that no folder can be named.
  const struct {
    const char* name;
    const char* stateHome;
    const char* home;
    const char* folder;
  } rows[] = {
      {"XDG_STATE_HOME wins", "/state", "/home/ann", "/state/kanvo"},
      {"unset: HOME's .local/state", nullptr, "/home/ann", "/home/ann/.local/state/kanvo"},
      {"empty: HOME's .local/state", "", "/home/ann", "/home/ann/.local/state/kanvo"},
      {"relative: passed over", "state", "/home/ann", "/home/ann/.local/state/kanvo"},
      {"neither", nullptr, nullptr, ""},
      {"a relative HOME counts for nothing", nullptr, "home", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(StateFolder::path(row.stateHome, row.home), row.folder);
  }
}

// The folder is made for its owner alone, with the folders above it; one already there is
// left as it is, and a file in the way is the reason it cannot be made.
TEST(StateFolderTest, MakingTheFolderGivesItToItsOwnerAlone) {
  const ScratchDirectory scratch(ScratchDirectory::labelForCurrentTest("state"));
  const std::filesystem::path folder = scratch.path() / "state" / "kanvo";
  EXPECT_FALSE(StateFolder::make(folder.string()));
  // The mask keeps the nine permission bits, so a set-group-ID bit inherited from the parent
  // folder cannot upset the comparison.
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  // Widened to 0777 so that a second make would show if it tightened the folder back to 0700.
  std::filesystem::permissions(folder, std::filesystem::perms::all);
  EXPECT_FALSE(StateFolder::make(folder.string()));
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::all)
      << "a folder already there is the person's choice";
  writeFile(scratch.path() / "plain", "");
  EXPECT_EQ(StateFolder::make((scratch.path() / "plain" / "kanvo").string()).what(),
            "Not a directory");
}
