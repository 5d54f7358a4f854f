#include "core/StateFolder.h"

#include <gtest/gtest.h>

using namespace kanvo;

TEST(StateFolderTest, TheStateFolderOfTheBaseDirectoryConvention) {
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
