/*
 * Checks how text and cursor positions convert between a side that ends lines with CR LF and a Qt
 * side that uses a single LF.
 */
#include "platform/framework/WindowText.h"

#include <gtest/gtest.h>

using namespace kanvo;

TEST(WindowText, LineBreaksCrossAsCarriageReturnLineFeed) {
  struct Row {
    const char* framework;
    const char* toolkit;
    // Differs from the input where that mixed its line ends, since the way back writes CR LF for
    // each break.
    const char* back;
  };
  const Row rows[] = {
      {"a\r\nb", "a\nb", "a\r\nb"},
      {"a\r\n", "a\n", "a\r\n"},
      {"one\ntwo\rthree", "one\ntwo\nthree", "one\r\ntwo\r\nthree"},
      {"\r\n\r\n", "\n\n", "\r\n\r\n"},
      {"", "", ""},
      {"gr\xC3\xBC\xC3\x9F", "gr\xC3\xBC\xC3\x9F", "gr\xC3\xBC\xC3\x9F"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.framework);
    const QString toolkit = WindowText::fromFramework(row.framework);
    EXPECT_EQ(toolkit, QString::fromUtf8(row.toolkit)) << row.framework;
    EXPECT_EQ(WindowText::toFramework(toolkit), row.back) << row.framework;
  }
  // Qt's own paragraph separator, U+2029, counts as a line break too.
  EXPECT_EQ(WindowText::toFramework(QString("a") + QChar(0x2029) + "b"), "a\r\nb");
}

TEST(WindowText, FrameworkIndexCountsALineBreakAsTwo) {
  const QString text = "ab\ncd";
  struct Row {
    int index, position;
  };
  // Index 3 falls between CR and LF and gives the start of "cd", as 4 does; an index past the end
  // or negative gives the end, 5.
  const Row rows[] = {{0, 0}, {2, 2}, {3, 3}, {4, 3}, {5, 4}, {6, 5}, {99, 5}, {-1, 5}};
  for (const Row& row : rows)
    EXPECT_EQ(WindowText::toolkitPosition(text, row.index), row.position) << row.index;
}
