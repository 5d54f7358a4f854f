/*
 * Checks the fixed word lists behind the client manager: the lines each category shows, the texts
 * the accessors give inside and outside their index ranges, and the help topic a line leads to.
 * Apart from the last test, which loads a help file from the source tree's demo folder, the tests
 * call static functions of Catalogue and need no set-up. Counts, positions and topic numbers are
 * written out as literals, so a word added or moved in the catalogue fails here until the tables
 * follow.
 */
#include "manager/Catalogue.h"
#include "platform/help/HelpFile.h"
#include "tests/support/ListTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

TEST(CatalogueTest, EachCategoryShowsItsLines) {
  struct Case {
    int category;
    size_t count;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {Catalogue::Statements, 5,
       "subpic operation, ...;    // where operation is:", "   copy subpic1"},
      {Catalogue::Parameters, 16, "name", "tile"},
      {Catalogue::Primitives, 17, "poster", "spline"},
      {Catalogue::CommonColours, 23, "black", "none"},
      {Catalogue::LineStyles, 18, "Continuous line styles:", "   horiz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Catalogue::categoryName(c.category));
    const std::vector<std::string> lines = textsOf(Catalogue::linesOf(c.category));
    // A wrong size has to end the test here, because front() and back() on an empty vector are
    // undefined.
    ASSERT_EQ(lines.size(), c.count);
    EXPECT_EQ(lines.front(), c.first);
    EXPECT_EQ(lines.back(), c.last);
  }
}

// Links and loaded images are real categories without a fixed list. The other numbers lie outside
// 0 to 6, on both sides, and must give no lines either.
TEST(CatalogueTest, CategoriesWithoutFixedLinesAreEmpty) {
  for (int category : {int(Catalogue::Links), int(Catalogue::LoadedImages), -1, 7, 100})
    EXPECT_TRUE(textsOf(Catalogue::linesOf(category)).empty()) << category;
}

TEST(CatalogueTest, ParametersLeaveOutTheSeparatorAndLink) {
  // Of the words 1 to 18 the list drops 10, the separator, and 18, "link", which leaves the 16
  // lines expected above.
  const std::vector<std::string> words = textsOf(Catalogue::linesOf(Catalogue::Parameters));
  for (const std::string& word : words) {
    EXPECT_FALSE(word.empty());
    EXPECT_NE(word, "link");
  }
  // The separator sits between "persp" and "font".
  EXPECT_EQ(words[8], "persp");
  // Word 10 is missing from the list, so index 8 is word 9 but index 9 is word 11. From here on
  // index and word number differ by two.
  EXPECT_EQ(words[9], "font");
}

TEST(CatalogueTest, StyleLinesHaveTwoEmptySeparators) {
  const std::vector<std::string> lines = textsOf(Catalogue::linesOf(Catalogue::LineStyles));
  ASSERT_EQ(lines.size(), 18u);
  std::vector<size_t> empty;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].empty()) empty.push_back(i);
  EXPECT_EQ(empty, (std::vector<size_t>{6, 11}));
  EXPECT_EQ(lines[7], "Pin-point line styles");
  EXPECT_EQ(lines[12], "Rendering patterns");
}

TEST(CatalogueTest, AccessorsGiveEmptyTextOutsideTheirRange) {
  struct Case {
    const char* got;
    const char* expected;
  };
  const Case cases[] = {
      {Catalogue::colour(0), "black"},
      {Catalogue::colour(22), "none"},
      {Catalogue::colour(23), ""},
      {Catalogue::colour(-1), ""},
      {Catalogue::word(1), "name"},
      {Catalogue::word(18), "link"},
      {Catalogue::word(36), "spline"},
      {Catalogue::word(10), ""},
      {Catalogue::word(19), ""},
      {Catalogue::word(0), ""},
      {Catalogue::word(37), ""},
      {Catalogue::categoryName(0), "Statements"},
      {Catalogue::categoryName(6), "Loaded images"},
      {Catalogue::categoryName(7), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - cases));
    EXPECT_STREQ(c.got, c.expected);
  }
}

TEST(CatalogueTest, ALineLeadsToTheTopicOfItsFirstWord) {
  struct Case {
    const char* line;
    int topic;
  };
  // Topic 0 means no help. The first word is taken after blanks and one plus sign, with its case
  // and punctuation, so "Orient", "orient;" and "++figure" find nothing. A line with no word left
  // gives 10, the number of the empty separator.
  const Case cases[] = {
      {"orient", 6},        {"spline", 36},    {"font", 11},
      {"poster", 20},       {"+figure 3", 27}, {"  +link a b", 18},
      {"image2 \"x\"", 34}, {"   print", 0},   {"   none", 0},
      {"Orient", 0},        {"+", 10},         {"", 10},
      {"   ", 10},          {"orient;", 0},    {"++figure", 0},
      {"colour red", 12},
  };
  for (const Case& c : cases) EXPECT_EQ(Catalogue::topicOfLine(c.line), c.topic) << c.line;
}

TEST(CatalogueTest, TopicNamesAreSubAndTheNumber) {
  EXPECT_STREQ(Catalogue::topicName(6).text(), "Sub6");
  EXPECT_STREQ(Catalogue::topicName(36).text(), "Sub36");
  EXPECT_STREQ(Catalogue::topicName(Catalogue::linkTopic).text(), "Sub18");
}

// A person who types a word of the catalogue into the help viewer's Find box gets the page
// that the catalogue itself opens for it.
TEST(CatalogueTest, EveryWordFindsItsPageInTheShippedHelp) {
  const std::optional<HelpFile> help =
      HelpFile::load(std::string(KANVO_SOURCE_DIR) + "/demo/" + Catalogue::languageHelpFile);
  ASSERT_TRUE(help.has_value());
  for (int number = 1; number <= Catalogue::wordCount; ++number) {
    const std::string word = Catalogue::word(number);
    // Numbers 10 and 19 are separators without a text, so there is no page to look up for them.
    if (word.empty()) continue;
    SCOPED_TRACE(word);
    const HelpPage* page = help->lookUp(word);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->name, Catalogue::topicName(number).text());
  }
}

} // namespace
