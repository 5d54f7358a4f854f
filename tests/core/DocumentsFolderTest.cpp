/*
 * Feeds the text of a user-dirs file and a home folder to DocumentsFolder::named and compares the
 * folder it returns. The text is passed in directly, so no row depends on the real home or desktop
 * settings of the machine.
 */
#include "core/DocumentsFolder.h"

#include <gtest/gtest.h>

using namespace kanvo;

// A quoted value on an uncommented XDG_DOCUMENTS_DIR line counts, with $HOME replaced:
// "$HOME/Papers" and /home/ann give /home/ann/Papers. Otherwise the answer falls back to Documents
// under home. A null home outranks even an absolute value.
TEST(DocumentsFolderTest, TheDocumentsFolderOfTheUserDirsFile) {
  const struct {
    const char* name;
    const char* userDirs;
    const char* home;
    const char* folder;
  } rows[] = {
      {.name = "under HOME",
       .userDirs = "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                   "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n",
       .home = "/home/ann",
       .folder = "/home/ann/Papers"},
      {.name = "an absolute folder",
       .userDirs = "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n",
       .home = "/home/ann",
       .folder = "/srv/docs"},
      {.name = "no such line: ~/Documents",
       .userDirs = "XDG_MUSIC_DIR=\"$HOME/Music\"\n",
       .home = "/home/ann",
       .folder = "/home/ann/Documents"},
      {.name = "no file", .userDirs = "", .home = "/home/ann", .folder = "/home/ann/Documents"},
      {.name = "a value without quotes counts for nothing",
       .userDirs = "XDG_DOCUMENTS_DIR=$HOME/Papers\n",
       .home = "/home/ann",
       .folder = "/home/ann/Documents"},
      {.name = "a commented line counts for nothing",
       .userDirs = "#XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n",
       .home = "/home/ann",
       .folder = "/home/ann/Documents"},
      {.name = "no home",
       .userDirs = "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n",
       .home = nullptr,
       .folder = ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DocumentsFolder::named(row.userDirs, row.home), row.folder);
  }
}
