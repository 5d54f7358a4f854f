#include "platform/engine/canvas/HistoryStore.h"

#include "platform/engine/canvas/RequestHistoryFile.h"
#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

using namespace kanvo;

namespace fs = std::filesystem;

namespace {

using Requests = std::vector<std::string>;

} // namespace

// What one run applied the next run steps back through; a request no longer known writes the
// file without adding to it.
TEST(HistoryStore, TheRequestsAppliedComeBackInTheNextRun) {
  ScratchDirectory scratch(ScratchDirectory::labelForCurrentTest("history_store"));
  const std::string path = (scratch.path() / "kanvo" / "history").string();
  {
    HistoryStore first;
    first.open(path);
    EXPECT_EQ(first.history().entries(), Requests{});
    first.applied("oscar pos 3j4;");
    first.applied(std::nullopt);
    first.applied("a text \"x\";\r\nb vis on;");
  }
  HistoryStore second;
  second.open(path);
  EXPECT_EQ(second.history().entries(), (Requests{"oscar pos 3j4", "a text \"x\";\nb vis on"}));
  EXPECT_EQ(second.history().previous(), "a text \"x\";\nb vis on");
}

// Before it is opened, or with no file to keep, the history is this run's alone.
TEST(HistoryStore, WithoutAFileTheHistoryIsTheRunsAlone) {
  ScratchDirectory scratch(ScratchDirectory::labelForCurrentTest("history_store"),
                           ScratchDirectory::Enter::yes);
  HistoryStore store;
  store.applied("a pos 1j1;");
  store.open("");
  store.applied("b pos 2j2;");
  EXPECT_EQ(store.history().entries(), (Requests{"a pos 1j1", "b pos 2j2"}));
  EXPECT_TRUE(fs::is_empty(scratch.path())) << "a file was written somewhere";
}

// A file that cannot be written is said once, whatever the number of requests; the run keeps
// its history.
TEST(HistoryStore, TroubleWithTheFileIsSaidOnce) {
  ScratchDirectory scratch(ScratchDirectory::labelForCurrentTest("history_store"));
  writeFile(scratch.path() / "plain", "a file where a folder should be\n");
  const std::string path = (scratch.path() / "plain" / "history").string();
  HistoryStore store;
  ::testing::internal::CaptureStderr();
  store.open(path);
  store.applied("a pos 1j1;");
  store.applied("b pos 2j2;");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.rfind("runkanvo: ", 0), 0u) << said;
  EXPECT_EQ(store.history().entries(), (Requests{"a pos 1j1", "b pos 2j2"}));
}

// A history file that is not a regular file of its own (a symbolic link, a folder, a named
// pipe) or cannot be read is said once and never written: the requests it holds, and the file
// a link names, stay as they were.
TEST(HistoryStore, AFileThatCannotBeReadIsLeftAsItIs) {
  ScratchDirectory scratch(ScratchDirectory::labelForCurrentTest("history_store"));
  const fs::path target = scratch.path() / "elsewhere.txt";
  const std::string kept = "C:\\new\\table\nfirst\nsecond\n";
  writeFile(target, kept);
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* why;
  } rows[] = {
      {.name = "a symbolic link",
       .make = [&target](const fs::path& file) { fs::create_symlink(target, file); },
       .why = "a symbolic link, not a regular file"},
      {.name = "a folder",
       .make = [](const fs::path& file) { fs::create_directory(file); },
       .why = "a folder, not a regular file"},
      {.name = "a named pipe",
       .make = [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
       .why = "a named pipe, not a regular file"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path folder = scratch.path() / row.name;
    fs::create_directory(folder);
    const fs::path file = folder / "history";
    row.make(file);
    HistoryStore store;
    ::testing::internal::CaptureStderr();
    store.open(file.string());
    store.applied("a pos 1j1;");
    store.applied("b pos 2j2;");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "runkanvo: cannot read the request history '" + file.string() + "': " +
                        row.why + "; it is left as it is and this run's requests are not kept\n");
    EXPECT_EQ(store.history().entries(), (Requests{"a pos 1j1", "b pos 2j2"}));
    EXPECT_EQ(fs::symlink_status(file).type() == fs::file_type::regular, false);
  }
  EXPECT_EQ(readFile(target), kept) << "the file the link names was written";
}

// Two programs at once: each adds its requests after what the other wrote, so the file ends
// with every request of both, in the order they were applied.
TEST(HistoryStore, TwoProgramsKeepEachOthersRequests) {
  ScratchDirectory scratch(ScratchDirectory::labelForCurrentTest("history_store"));
  const std::string path = (scratch.path() / "kanvo" / "history").string();
  HistoryStore first;
  HistoryStore second;
  first.open(path);
  second.open(path);
  first.applied("a1;");
  second.applied("b1;");
  first.applied("a2;");
  second.applied("b2;");
  HistoryStore next;
  next.open(path);
  EXPECT_EQ(next.history().entries(), (Requests{"a1", "b1", "a2", "b2"}));
  EXPECT_EQ(first.history().entries(), (Requests{"a1", "a2"})) << "a run steps through its own";
}

// Typed requests are their owner's alone: a new folder is 0700, the file 0600, also one that
// an earlier version left readable by others.
TEST(HistoryStore, TheFileAndItsFolderAreTheOwnersAlone) {
  ScratchDirectory scratch(ScratchDirectory::labelForCurrentTest("history_store"));
  const mode_t mask = umask(022);
  const fs::path path = scratch.path() / "state" / "kanvo" / "history";
  HistoryStore store;
  store.open(path.string());
  store.applied("a pos 1j1;");
  EXPECT_EQ(fs::status(path.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  store.applied("b pos 2j2;");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  umask(mask);
}

// Opening the store at start-up reads nothing: the file is read when the history is first
// stepped through or added to, so what it holds then is what the run sees.
TEST(HistoryStore, TheFileIsReadWhenTheHistoryIsFirstNeeded) {
  ScratchDirectory scratch(ScratchDirectory::labelForCurrentTest("history_store"));
  const std::string path = (scratch.path() / "history").string();
  for (const bool stepFirst : {true, false}) {
    SCOPED_TRACE(stepFirst ? "stepped through first" : "added to first");
    {
      HistoryStore before;
      before.open(path);
      before.applied("old request;");
    }
    HistoryStore store;
    store.open(path);
    {
      // Another run of the program adds to the file after this one started.
      HistoryStore other;
      other.open(path);
      other.applied("from the other run;");
    }
    if (!stepFirst) store.applied("new request;");
    const Requests expected = stepFirst
                                  ? Requests{"old request", "from the other run"}
                                  : Requests{"old request", "from the other run", "new request"};
    EXPECT_EQ(store.history().entries(), expected);
    fs::remove(path);
  }
}
