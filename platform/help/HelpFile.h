#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kanvo {

/// One page of a help file.
struct HelpPage {
  std::string name;               ///< the topic that opens it
  std::string title;              ///< shown above the text; the name when the file gives none
  std::vector<std::string> lines; ///< the text as written, without trailing empty lines
};

// HelpFile is the program's help file format, read into pages (the format is described in
// HelpMgr.cpp and at the top of every help file we ship):
//
//   lines before the first page     a preamble, never shown
//   @page NAME Title of the page    starts the page NAME; the rest of the line is its title
//   text lines                      the page, up to the next "@page" line or the end
//
// Inside a page an empty line separates paragraphs, a line that begins with a blank is shown
// as it stands in a fixed-width font (examples), and [[NAME]] or [[NAME|words]] links to
// another page of the file; a line that begins with a link is an item of a list, unless it
// goes on the sentence of a paragraph line that does not end in ":". Topics are
// found ignoring case; the empty topic is the page named "contents", else the first page.
// A page's word is its title up to a ":" (the whole title when it has none); words are looked
// up by name, by word, by title and at last in the text, and listed in the file's index. It
// reads and renders; it shows nothing.
class HelpFile {
public:
  /// The pages of \p text; a "\r\n" line end counts as "\n".
  [[nodiscard]] static HelpFile parse(const std::string& text);
  /// The file at \p path, or nothing when it cannot be read or is no regular file (a named
  /// pipe, a device: neither is opened).
  [[nodiscard]] static std::optional<HelpFile> load(const std::string& path);

  /// The page of \p topic (the empty topic: the contents page), or null.
  [[nodiscard]] const HelpPage* find(const std::string& topic) const;
  /// The page that \p word is about: the page of that name, else the one whose word or title
  /// it is, else the first that uses it in its text (all ignoring case); null for none.
  [[nodiscard]] const HelpPage* lookUp(const std::string& word) const;
  /// Every page's word with a link to its page, in alphabetical order, as a page "index".
  [[nodiscard]] HelpPage index() const;
  /// One line about \p word for a hint while it is typed: the first example of the page whose
  /// word it is and the rest of that page's title ("NAME vis on; — visible or hidden"), or
  /// else an example line of any page that gives the word after NAME with its description
  /// beside it ("NAME print; — show it: ..."); "" when the file says nothing of it.
  [[nodiscard]] std::string synopsis(const std::string& word) const;
  /// The word of \p page: its title up to a ":".
  [[nodiscard]] static std::string wordOf(const HelpPage& page);
  /// The name of the generated index page.
  static constexpr const char* indexName = "index";

  /// The pages in file order.
  [[nodiscard]] const std::vector<HelpPage>& pages() const { return pageList; }

  /// The page as HTML for the viewer: title, paragraphs, examples, links as "page:NAME".
  [[nodiscard]] static std::string html(const HelpPage& page);
  /// The page as plain text: its lines, with links shown by their words.
  [[nodiscard]] static std::string plainText(const HelpPage& page);

private:
  std::vector<HelpPage> pageList;
};

} // namespace kanvo
