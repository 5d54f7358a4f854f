/*
 * Checks the recent files list by adding, removing and reading back paths: the newest stands
 * first, a path added again moves to the front, and the oldest drop out past the capacity.
 */
#include "platform/engine/model/RecentFiles.h"

#include <gtest/gtest.h>

using namespace kanvo;

TEST(RecentFiles, NewestFirstEachOnceAndAtMostTheCapacity) {
  RecentFiles recent;
  for (const char* path : {"/a.kvs", "/b.kvs", "/a.kvs"}) recent.add(path);
  EXPECT_EQ(recent.entries(), (std::vector<std::string>{"/a.kvs", "/b.kvs"}));
  for (size_t i = 0; i < RecentFiles::capacity + 3; ++i) recent.add("/" + std::to_string(i));
  ASSERT_EQ(recent.entries().size(), RecentFiles::capacity);
  EXPECT_EQ(recent.entries().front(), "/" + std::to_string(RecentFiles::capacity + 2));
  recent.remove(recent.entries().front());
  EXPECT_EQ(recent.entries().front(), "/" + std::to_string(RecentFiles::capacity + 1));
}

TEST(RecentFiles, ItsFileTextReadsBackTheSameFiles) {
  RecentFiles written;
  for (const char* path : {"/x/one.kvs", "/y/two words.kvs"}) written.add(path);
  RecentFiles read;
  // The empty line and the repeated path must add no entry and leave the order alone.
  read.readFileText(written.fileText() + "\n\n/y/two words.kvs\n");
  EXPECT_EQ(read.entries(), written.entries());
}
