#include "platform/framework/QtModalPresenter.h"

#include <gtest/gtest.h>

TEST(QtModalPresenter, FiltersBecomeTheToolkitsNameFilters) {
  struct Row {
    const char* filter;
    const char* expected;
  };
  const Row rows[] = {
      {"Bitmap files (*.bmp)|*.bmp||", "Bitmap files (*.bmp)"},
      {"Kanvo scripts|*.kvs||", "Kanvo scripts (*.kvs)"},
      {"Scripts (*.kvs)|*.kvs|All files (*.*)|*.*||", "Scripts (*.kvs);;All files (*.*)"},
      {"Pictures|*.bmp;*.png||", "Pictures (*.bmp *.png)"},
      {"", ""},
      {"Unclosed|*.txt", "Unclosed (*.txt)"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(QtModalPresenter::nameFilters(row.filter), row.expected) << row.filter;
}
