/*
 * Checks where the request history is kept, given a set of environment variables, and that a
 * second history reads back what a first one wrote. Reading and writing return a value that tests
 * false on success and otherwise carries a message.
 */
#include "platform/engine/canvas/RequestHistoryFile.h"

#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kanvo;

namespace fs = std::filesystem;

TEST(RequestHistoryFile, LivesInTheStateFolder) {
  struct Case {
    std::map<std::string, std::string> variables;
    const char* path;
  };
  // A usable state folder wins over the home folder. With only HOME=/h the path goes through
  // /h/.local/state, and with neither variable it is empty.
  const Case cases[] = {
      {{{"XDG_STATE_HOME", "/s"}, {"HOME", "/h"}}, "/s/kanvo/history"},
      {{{"HOME", "/h"}}, "/h/.local/state/kanvo/history"},
      // An empty or relative state folder is not one.
      {{{"XDG_STATE_HOME", ""}, {"HOME", "/h"}}, "/h/.local/state/kanvo/history"},
      {{{"XDG_STATE_HOME", "state"}, {"HOME", "/h"}}, "/h/.local/state/kanvo/history"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(RequestHistoryFile::location(c.variables), c.path);
  }
}

TEST(RequestHistoryFile, WritesWhatTheNextRunReadsBack) {
  ScratchDirectory scratch(ScratchDirectory::labelForCurrentTest("history"));
  // Nothing here creates the state and kanvo folders, so adding to the file has to make them.
  const std::string path = (scratch.path() / "state" / "kanvo" / "history").string();
  RequestHistory first;
  EXPECT_FALSE(RequestHistoryFile::read(path, first)) << "a missing file is an empty history";
  EXPECT_TRUE(first.entries().empty());
  // The second request holds quotes, a backslash and a line break, which must come back as one
  // entry.
  for (const char* request : {"oscar pos 3j4", "a text \"back\\slash\";\nb vis on", "hand print"})
    first.add(request);
  ASSERT_FALSE(RequestHistoryFile::add(path, first.entries()));
  // The mask drops the set-id and sticky bits; what remains must give access to the owner alone.
  EXPECT_EQ(fs::status(fs::path(path).parent_path()).permissions() & fs::perms::all,
            fs::perms::owner_all);

  RequestHistory next;
  ASSERT_FALSE(RequestHistoryFile::read(path, next));
  EXPECT_EQ(next.entries(), first.entries());
  // Stepping back starts at the newest entry.
  EXPECT_EQ(next.previous(), "hand print");
  EXPECT_EQ(next.previous(), "a text \"back\\slash\";\nb vis on");
}

TEST(RequestHistoryFile, AFileThatCannotBeWrittenIsSaid) {
  ScratchDirectory scratch(ScratchDirectory::labelForCurrentTest("history"));
  // The state folder is a file: no history folder can be made in it.
  writeFile(scratch.path() / "state", "not a folder");
  const std::string path = (scratch.path() / "state" / "kanvo" / "history").string();
  RequestHistory history;
  history.add("a vis on");
  // The message names the full path of the history file, although the obstacle is its ancestor.
  EXPECT_EQ(RequestHistoryFile::add(path, history.entries()).what(),
            "cannot write the request history '" + path + "': Not a directory");
}
