// The help files shipped with the program: every page the client manager can ask for exists.

#include "platform/help/HelpFile.h"

#include <gtest/gtest.h>

#include <string>

using namespace kanvo;

namespace {

// Reads from the source tree through a path set by the build, so the result does not depend on the
// folder the tests run in. The optional is empty when the file could not be loaded, which callers
// check before using it.
std::optional<HelpFile> shipped(const char* name) {
  return HelpFile::load(std::string(KANVO_SOURCE_DIR) + "/demo/" + name);
}

} // namespace

TEST(ShippedHelpFiles, LanguageHelpHasAPageForEveryCatalogueEntry) {
  const std::optional<HelpFile> file = shipped("Kanvo.hlp");
  ASSERT_TRUE(file.has_value());
  // The catalogue's entries are numbered from 1, and both ends of the range are included.
  for (int entry = 1; entry <= 36; ++entry) {
    const HelpPage* page = file->find("Sub" + std::to_string(entry));
    // Ends the test at the first missing page, so the title check further down can use its topics,
    // all from Sub1 to Sub36, without a null check.
    ASSERT_NE(page, nullptr) << "Sub" << entry;
    EXPECT_FALSE(page->lines.empty()) << "Sub" << entry;
  }
  // The page of an entry speaks of its word.
  const struct {
    const char* topic;
    const char* word;
  } words[] = {{"Sub1", "name"},    {"Sub6", "orient"},  {"Sub11", "font"},  {"Sub18", "link"},
               {"Sub20", "poster"}, {"Sub27", "figure"}, {"Sub36", "spline"}};
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // title begins with the word.
  for (const auto& w : words) EXPECT_EQ(file->find(w.topic)->title.rfind(w.word, 0), 0u) << w.topic;
}

TEST(ShippedHelpFiles, LinksPointToPagesOfTheSameFile) {
  for (const char* name : {"Kanvo.hlp", "Kanvo_C.hlp"}) {
    const std::optional<HelpFile> file = shipped(name);
    ASSERT_TRUE(file.has_value()) << name;
    EXPECT_NE(file->find("contents"), nullptr) << name;
    for (const HelpPage& page : file->pages()) {
      for (const std::string& line : page.lines) {
        // Looks for every link opening in the line, going on two characters after the last one, so
        // several links in a line are all followed.
        for (std::size_t at = line.find("[["); at != std::string::npos;
             at = line.find("[[", at + 2)) {
          // The target ends at the bar before a label or at the closing bracket: for
          // "[[Sub6|orient]]" at 0 the end is 6, and the 4 characters from 2 give "Sub6".
          const std::size_t end = line.find_first_of("|]", at + 2);
          const std::string target = line.substr(at + 2, end - at - 2);
          EXPECT_NE(file->find(target), nullptr) << name << ": " << page.name << " -> " << target;
        }
      }
    }
  }
}

// A synopsis is one line holding the usage, a dash and the meaning. A word the file does not know
// gives an empty string, which is why the second loop only has to test for text.
TEST(ShippedHelpFiles, EveryWordTheRequestBoxCompletesHasASynopsis) {
  const std::optional<HelpFile> file = shipped("Kanvo.hlp");
  ASSERT_TRUE(file.has_value());
  const struct {
    const char* word;
    const char* synopsis;
  } cases[] = {
      {"vis", "NAME vis on; \u2014 visible or hidden"},
      {"colour", "NAME colour NAME-OF-COLOUR; \u2014 pen colour"},
      {"print", "NAME print; \u2014 show it: make it visible and bring it to the front"},
      {"copy", "NAME copy OTHER; \u2014 become a copy of OTHER"},
      {"unlink", "NAME unlink OTHER; \u2014 stop drawing OTHER inside it"},
      {"wibble", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(file->synopsis(c.word), c.synopsis);
  }
  // Every operation and statement word the completion offers.
  for (const char* word : {"link",   "det",    "drag",   "pos",  "orient", "scale", "skew",
                           "persp",  "style",  "render", "font", "window", "state", "tile",
                           "name",   "figure", "circle", "box",  "text",   "text2", "image",
                           "image2", "spline", "key",    "menu", "locate", "erase", "clear"}) {
    SCOPED_TRACE(word);
    EXPECT_NE(file->synopsis(word), "");
  }
}
