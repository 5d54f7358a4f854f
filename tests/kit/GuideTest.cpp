// The guide for application writers keeps its table of operation words in step with the help
// file of the statement language: every word that has a help page has a row, and every row is a
// word with a help page.
#include "tests/support/FileText.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

using namespace kanvo;

namespace fs = std::filesystem;

namespace {

// The words of the help file's pages "SubN WORD: title".
std::set<std::string> helpWords() {
  const std::string help = readFile(fs::path(KANVO_SOURCE_DIR) / "demo" / "Kanvo.hlp");
  const std::regex page(R"(^@page Sub[0-9]+ ([A-Za-z0-9]+):)");
  std::set<std::string> words;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    std::smatch found;
    if (std::regex_search(line, found, page)) words.insert(found[1]);
  }
  return words;
}

// The first column of the guide's table under the heading "### Operation words".
std::set<std::string> guideWords() {
  const std::string guide =
      readFile(fs::path(KANVO_SOURCE_DIR) / "docs" / "writing-applications.md");
  const std::regex row(R"(^\| `([A-Za-z0-9]+)` \|)");
  std::set<std::string> words;
  std::istringstream lines(guide);
  bool inTable = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("### ", 0) == 0) inTable = line == "### Operation words";
    std::smatch found;
    if (inTable && std::regex_search(line, found, row)) words.insert(found[1]);
  }
  return words;
}

} // namespace

TEST(Guide, TheOperationTableHasARowForEveryWordOfTheHelpAndNoOther) {
  const std::set<std::string> help = helpWords();
  ASSERT_GE(help.size(), 30u) << "the help file's pages were not read";
  EXPECT_EQ(guideWords(), help);
}
