#include "platform/engine/canvas/HistoryStore.h"

#include "platform/engine/canvas/RequestHistoryFile.h"
#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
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
