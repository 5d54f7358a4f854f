/*
 * Checks the help file format from text to display: parsing into pages, finding a page by topic or
 * by word, and rendering a page as HTML or plain text. Most tests parse a small text held in
 * memory, while the rendering tests also build pages by hand to reach single layout rules. No test
 * here needs a file on disk or a window.
 */
#include "platform/help/HelpFile.h"

#include <gtest/gtest.h>

using namespace kanvo;

namespace {

// Mixes CR LF with bare LF line ends and holds the awkward cases: text before the first page, a
// page without a title, lines that only resemble a page line, and a repeated page name.
const char* const sample = "A preamble line that is never shown.\r\n"
                           "@page first The first page\r\n"
                           "\r\n"
                           "Some text\r\n"
                           "on two lines.\r\n"
                           "\r\n"
                           "    an example <b>\r\n"
                           "\r\n"
                           "@page Contents\r\n"
                           "See [[first]] and [[Sub6|orient]].\r\n"
                           "@pagex is text, not a page\n"
                           "@page\n"
                           "\n"
                           "@page first A second page of the same name\n"
                           "shadowed\n";

} // namespace

TEST(HelpFile, PagesTitlesAndTextFollowThePageLines) {
  const HelpFile file = HelpFile::parse(sample);
  // The repeated "first" is kept as a page of its own, so it counts here although a search by name
  // does not reach it.
  ASSERT_EQ(file.pages().size(), 3u);
  const HelpPage& first = file.pages()[0];
  EXPECT_EQ(first.name, "first");
  EXPECT_EQ(first.title, "The first page");
  EXPECT_EQ(first.lines,
            (std::vector<std::string>{"Some text", "on two lines.", "", "    an example <b>"}))
      << "leading and trailing empty lines go, CR LF is a line end";
  const HelpPage& contents = file.pages()[1];
  EXPECT_EQ(contents.title, "Contents") << "without a title the name is the title";
  // A page line needs a space and a name after the marker, so "@pagex" and a bare "@page" stay as
  // text; the empty line after them is trimmed.
  EXPECT_EQ(contents.lines, (std::vector<std::string>{"See [[first]] and [[Sub6|orient]].",
                                                      "@pagex is text, not a page", "@page"}));
}

// An exact name is needed apart from case, so "firs" finds nothing. The title "The first page"
// also shows that the earlier of two pages with one name wins.
TEST(HelpFile, TopicsAreFoundIgnoringCaseAndTheEmptyTopicIsTheContents) {
  const HelpFile file = HelpFile::parse(sample);
  struct Row {
    const char* topic;
    const char* title; // null: no page
  };
  const Row rows[] = {
      {"first", "The first page"}, {"FIRST", "The first page"}, {"", "Contents"},
      {"contents", "Contents"},    {"second", nullptr},         {"firs", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.topic);
    const HelpPage* page = file.find(row.topic);
    if (row.title == nullptr) {
      EXPECT_EQ(page, nullptr) << row.topic;
      // There is no page to read a title from in this row.
      continue;
    }
    // Stops the test here, since the next line reads through the pointer.
    ASSERT_NE(page, nullptr) << row.topic;
    EXPECT_EQ(page->title, row.title) << row.topic;
  }
  // The fallback goes from a contents page to the first page, and to null when the text has no
  // page at all.
  const HelpFile noContents = HelpFile::parse("@page a A\n@page b B\n");
  ASSERT_NE(noContents.find(""), nullptr);
  EXPECT_EQ(noContents.find("")->name, "a") << "without a contents page: the first page";
  EXPECT_EQ(HelpFile::parse("only a preamble\n").find(""), nullptr);
}

TEST(HelpFile, RenderingEscapesTextAndMakesLinks) {
  const HelpFile file = HelpFile::parse(sample);
  const std::string first = HelpFile::html(file.pages()[0]);
  EXPECT_NE(first.find("<h2>The first page</h2>"), std::string::npos);
  EXPECT_NE(first.find("<p>Some text on two lines.</p>"), std::string::npos);
  // An indented line becomes preformatted text with its four spaces kept, and its angle brackets
  // are escaped.
  EXPECT_NE(first.find("<pre>    an example &lt;b&gt;</pre>"), std::string::npos);
  const std::string contents = HelpFile::html(file.pages()[1]);
  // A link's words are kept on one line.
  EXPECT_NE(contents.find("<a style=\"white-space:nowrap\" href=\"page:first\">first</a>"),
            std::string::npos);
  EXPECT_NE(contents.find("href=\"page:Sub6\">orient</a>"), std::string::npos);
  // Plain text keeps the source's line breaks and shows only the words of a link: the label when
  // there is one, otherwise the target. The 22 characters compared include the line break.
  EXPECT_EQ(HelpFile::plainText(file.pages()[1]).substr(0, 22), "See first and orient.\n");
  // Without a closing "]]" the brackets are ordinary text, and what follows them must still be
  // escaped.
  const HelpPage unclosed{"x", "x", {"a [[b and <c>"}};
  EXPECT_NE(HelpFile::html(unclosed).find("a [[b and &lt;c&gt;"), std::string::npos);
}

// A plain line after an item continues that item, as "that go on." does. An empty line or an
// indented example closes the list, and the closing tags have to come before whatever follows.
TEST(HelpFile, LinesThatBeginWithALinkAreTheItemsOfAList) {
  const HelpPage page{"contents",
                      "Contents",
                      {"Read these:", "[[a|The first page]]", "[[b|The second]]: more words",
                       "that go on.", "", "After the list."}};
  const std::string html = HelpFile::html(page);
  EXPECT_NE(html.find("<p>Read these:</p>\n<ul><li>"), std::string::npos) << html;
  EXPECT_NE(html.find(">The first page</a></li>\n<li><a"), std::string::npos) << html;
  EXPECT_NE(html.find(">The second</a>: more words that go on.</li></ul>\n<p>After the list.</p>"),
            std::string::npos)
      << html;
  // An example after an item ends the list.
  const std::string example = HelpFile::html(HelpPage{"x", "x", {"[[a]]", "    code"}});
  EXPECT_NE(example.find("</li></ul>\n<pre>    code</pre>"), std::string::npos) << example;
}

// A link at the start of a line is ambiguous. It opens a list only at the start of a block or
// after a line ending in a colon; after other text it belongs to the running sentence. Once a list
// is open, the next line that begins with a link is its next item.
TEST(HelpFile, ALinkThatStartsAWrappedLineGoesOnItsSentence) {
  const std::string nowrap = " style=\"white-space:nowrap\"";
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string html; // what the page's text becomes, after its title
  };
  const Case cases[] = {
      {"a sentence wrapped before a link",
       {"Fills the list, see", "[[catalogue]]."},
       "<p>Fills the list, see <a href=\"page:catalogue\">catalogue</a>.</p>\n"},
      {"a link that ends a wrapped sentence and another line",
       {"It traces to the", "[[log|log file]]. Its script", "is myApp.kvs."},
       "<p>It traces to the <a href=\"page:log\">log file</a>. Its script is myApp.kvs.</p>\n"},
      {"a list after a line that ends in a colon",
       {"Two groups:", "[[a|A]]", "[[b|B]]"},
       "<p>Two groups:</p>\n<ul><li><a href=\"page:a\">A</a></li>\n"
       "<li><a href=\"page:b\">B</a></li></ul>\n"},
      {"a list after an empty line",
       {"Pages.", "", "[[a|A]]"},
       "<p>Pages.</p>\n<ul><li><a href=\"page:a\">A</a></li></ul>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole output is compared below, so the style attribute has to be cut out of every link
    // first.
    std::string html = HelpFile::html(HelpPage{"p", "T", c.lines});
    // The links' own style is another matter than where they stand.
    for (size_t at; (at = html.find(nowrap)) != std::string::npos;) html.erase(at, nowrap.size());
    EXPECT_EQ(html, "<h2>T</h2>\n" + c.html);
  }
}

// The order of the searches matters: name, then the word before the title's colon, then the rest
// of the title, then the text. Sub33 stands before Sub24 and its text contains "text", so a search
// that took the first page with any match would bring the wrong page for that word.
TEST(HelpFile, WordsAreLookedUpByNameWordTitleAndText) {
  const HelpFile file = HelpFile::parse("@page contents The language\nSee the words.\n"
                                        "@page Sub6 orient: direction of the x axis\n"
                                        "Turns a sub-picture; see also skew.\n"
                                        "@page Sub33 text2: a second label\nLike text.\n"
                                        "@page Sub24 text: a label\nShows words.\n"
                                        "@page group Parameters\nThe placing words.\n");
  struct Row {
    const char* word;
    const char* page; // null: none
  };
  // Surrounding spaces are ignored and only whole words match, so "ori" finds nothing. "label" is
  // in two titles and brings the earlier page, Sub33. An empty word finds no page here, whereas an
  // empty topic given to find() brings the contents.
  const Row rows[] = {
      {"orient", "Sub6"}, {"ORIENT", "Sub6"},      {"Sub6", "Sub6"},      {"  text ", "Sub24"},
      {"text2", "Sub33"}, {"parameters", "group"}, {"direction", "Sub6"}, {"skew", "Sub6"},
      {"label", "Sub33"}, {"nowhere", nullptr},    {"", nullptr},         {"ori", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.word);
    const HelpPage* page = file.lookUp(row.word);
    if (row.page == nullptr) {
      EXPECT_EQ(page, nullptr);
      continue;
    }
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->name, row.page);
  }
  // The index is an ordinary page made of links, labelled with the part of the title before its
  // colon. The order ignores case: by character code "Parameters" would come before "orient".
  const HelpPage index = file.index();
  EXPECT_EQ(index.name, HelpFile::indexName);
  EXPECT_EQ(index.lines,
            (std::vector<std::string>{"[[Sub6|orient]]", "[[group|Parameters]]", "[[Sub24|text]]",
                                      "[[Sub33|text2]]", "[[contents|The language]]"}));
}
