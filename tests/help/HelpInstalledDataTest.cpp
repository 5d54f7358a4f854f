// An installed program finds its help files in share/kanvo/ beside the bin/ folder it was
// installed in, when the working directory has none. The test puts a help file where that
// folder is for this test program, and takes it away again.
#include "platform/help/HelpMgr.h"
#include "tests/support/FileText.h"
#include "tests/support/InstalledDataFolder.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace kanvo;

namespace fs = std::filesystem;

TEST(HelpInstalledData, AFileMissingInTheWorkingDirectoryIsFoundAmongTheInstalledData) {
  const std::string name = "InstalledProbe" + std::to_string(getpid()) + ".hlp";
  const ScratchDirectory here("help_installed", ScratchDirectory::Enter::yes);
  HelpMgr::setViewerEnabled(false);
  ASSERT_FALSE(HelpMgr::SetFile(name.c_str(), false)) << "a file of that name is already somewhere";

  const InstalledDataFolder data;
  writeFile(data.folder / name, "@page contents Probe\nFound among the installed data.\n");
  EXPECT_TRUE(HelpMgr::SetFile(name.c_str(), false));
  HelpMgr::Help("");
  EXPECT_TRUE(HelpMgr::lastShown().found);
  EXPECT_EQ(HelpMgr::lastShown().title, "Probe");

  // One in the working directory comes first.
  writeFile(here.path() / name, "@page contents Here\nFound in the working directory.\n");
  HelpMgr::Help("");
  EXPECT_EQ(HelpMgr::lastShown().title, "Here");
  fs::remove(here.path() / name);
  fs::remove(data.folder / name);
}
