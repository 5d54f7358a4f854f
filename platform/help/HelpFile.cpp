/*
 * Turns help text into pages, finds them by topic or word, and renders them as HTML or plain text.
 * load reads a file and hands its text to parse, which fills pageList; find, lookUp, synopsis and
 * index then read that list without changing it. Pages keep their link marks as written, and
 * withLinks resolves them only for rendering and for the text search of lookUp. find and lookUp
 * return pointers into the list, so a page must not be used after its HelpFile is gone.
 */
#include "platform/help/HelpFile.h"

#include "core/RegularFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace kanvo {

namespace {

constexpr const char* pageMark = "@page";

// The size test comes first because the loop indexes both strings by the length of a. The casts
// keep std::tolower defined for bytes above 127, which may be negative as char.
bool sameTopic(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// "@page NAME Title" gives the name and the title; other lines give nothing.
bool pageHeader(const std::string& line, HelpPage& page) {
  const std::size_t markLength = std::char_traits<char>::length(pageMark);
  if (line.compare(0, markLength, pageMark) != 0) return false;
  // The name must be set off by a blank, so "@pages" stays ordinary text.
  if (line.size() > markLength && line[markLength] != ' ' && line[markLength] != '\t') return false;
  std::istringstream words(line.substr(markLength));
  std::string name;
  if (!(words >> name)) return false; // "@page" without a name is ordinary text
  std::string title;
  std::getline(words, title);
  const std::size_t first = title.find_first_not_of(" \t");
  title = first == std::string::npos ? std::string() : title.substr(first);
  // "@page vis  Show or hide" gives the name "vis" and the title "Show or hide"; "@page vis" alone
  // uses "vis" for both. page is written only here, so a line that is no header leaves it as it
  // was.
  page = HelpPage{name, title.empty() ? name : title, {}};
  return true;
}

void dropTrailingEmptyLines(HelpPage& page) {
  while (!page.lines.empty() && page.lines.back().find_first_not_of(" \t") == std::string::npos)
    page.lines.pop_back();
}

// Quotes are escaped too, since withLinks puts a link's target inside an href attribute. Each
// character is replaced once, so the "&" of an added entity is not escaped again.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '&': out += "&amp;"; break;
    case '"': out += "&quot;"; break;
    default: out.push_back(c);
    }
  }
  return out;
}

// The line with its links made into anchors (\p html) or into their words.
std::string withLinks(const std::string& line, bool html) {
  std::string out;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t open = line.find("[[", at);
    const std::size_t close = open == std::string::npos ? open : line.find("]]", open + 2);
    // With no further complete link the rest goes out as written, an unclosed "[[" included.
    if (close == std::string::npos) {
      const std::string rest = line.substr(at);
      out += html ? escaped(rest) : rest;
      break;
    }
    const std::string before = line.substr(at, open - at);
    out += html ? escaped(before) : before;
    const std::string link = line.substr(open + 2, close - open - 2);
    const std::size_t bar = link.find('|');
    const std::string target = link.substr(0, bar);
    const std::string words = bar == std::string::npos ? target : link.substr(bar + 1);
    // A link's words stay on one line.
    out += html ? "<a style=\"white-space:nowrap\" href=\"page:" + escaped(target) + "\">" +
                      escaped(words) + "</a>"
                : words;
    at = close + 2;
  }
  return out;
}

bool isBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// \p text holds \p word (lower case) with no letter or digit on either side.
bool holdsWord(const std::string& text, const std::string& word) {
  const std::string lower = lowered(text);
  const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  // A rejected place does not end the search: for "print" in "printer print" the match at 0 has an
  // "e" after it, and the one at 8 counts.
  for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
    const bool before = at > 0 && isWordChar(lower[at - 1]);
    const std::size_t end = at + word.size();
    const bool after = end < lower.size() && isWordChar(lower[end]);
    if (!before && !after) return true;
  }
  return false;
}

} // namespace

HelpFile HelpFile::parse(const std::string& text) {
  HelpFile file;
  std::istringstream input(text);
  std::string line;
  while (std::getline(input, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    HelpPage header;
    if (pageHeader(line, header)) {
      if (!file.pageList.empty()) dropTrailingEmptyLines(file.pageList.back());
      file.pageList.push_back(header);
      continue;
    }
    if (file.pageList.empty()) continue; // the preamble
    HelpPage& page = file.pageList.back();
    if (page.lines.empty() && line.find_first_not_of(" \t") == std::string::npos) continue;
    page.lines.push_back(line);
  }
  if (!file.pageList.empty()) dropTrailingEmptyLines(file.pageList.back());
  return file;
}

std::optional<HelpFile> HelpFile::load(const std::string& path) {
  // Only a regular file is opened: a named pipe would hold the viewer until something wrote
  // to it, and a device may never end.
  if (!RegularFile::is(path)) return std::nullopt;
  std::ifstream input(path, std::ios::binary);
  if (!input) return std::nullopt;
  std::ostringstream content;
  // An empty file leaves content empty, so the result is a HelpFile without pages, not nullopt.
  content << input.rdbuf();
  return parse(content.str());
}

const HelpPage* HelpFile::find(const std::string& topic) const {
  if (topic.empty()) {
    if (const HelpPage* contents = find("contents")) return contents;
    return pageList.empty() ? nullptr : &pageList.front();
  }
  for (const HelpPage& page : pageList)
    if (sameTopic(page.name, topic)) return &page;
  return nullptr;
}

namespace {

std::string trimmedLine(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

const char* const dash = " \u2014 ";

} // namespace

std::string HelpFile::synopsis(const std::string& word) const {
  if (word.empty()) return "";
  const std::string lower = lowered(word);
  for (const HelpPage& page : pageList) {
    if (lowered(wordOf(page)) != lower) continue;
    const std::size_t colon = page.title.find(':');
    const std::string about =
        colon == std::string::npos ? "" : trimmedLine(page.title.substr(colon + 1));
    // The first indented line serves as the page's example. With the title "vis: visible or
    // hidden" and the line "  NAME vis on;" the hint is "NAME vis on; — visible or hidden".
    // Without a colon in the title it is the example alone, and without an example the whole
    // title.
    for (const std::string& line : page.lines)
      if (!line.empty() && (line[0] == ' ' || line[0] == '\t'))
        return about.empty() ? trimmedLine(line) : trimmedLine(line) + dash + about;
    return page.title;
  }
  // An example "NAME WORD ...;" with its description after a wide gap.
  const std::string example = "NAME " + word;
  for (const HelpPage& page : pageList)
    for (const std::string& line : page.lines) {
      if (line.empty() || (line[0] != ' ' && line[0] != '\t')) continue;
      const std::string text = trimmedLine(line);
      if (text.compare(0, example.size(), example) != 0) continue;
      const std::size_t next = example.size();
      // A blank or ";" must follow, so a hint for "print" does not come from "NAME printer;".
      if (next < text.size() && text[next] != ' ' && text[next] != ';') continue;
      // Two blanks in a row part the example from its description: "NAME print;   show it" gives
      // "NAME print; — show it".
      const std::size_t gap = text.find("  ");
      if (gap == std::string::npos) return text;
      return text.substr(0, gap) + dash + trimmedLine(text.substr(gap));
    }
  return "";
}

std::string HelpFile::wordOf(const HelpPage& page) {
  const std::size_t colon = page.title.find(':');
  return colon == std::string::npos ? page.title : page.title.substr(0, colon);
}

const HelpPage* HelpFile::lookUp(const std::string& word) const {
  const std::size_t first = word.find_first_not_of(" \t");
  // A blank word ends here; passed on as an empty topic, it would make find return the contents
  // page.
  if (first == std::string::npos) return nullptr;
  const std::string wanted = word.substr(first, word.find_last_not_of(" \t") - first + 1);
  const std::string lower = lowered(wanted);
  if (const HelpPage* named = find(wanted)) return named;
  for (const HelpPage& page : pageList)
    if (lowered(wordOf(page)) == lower || lowered(page.title) == lower) return &page;
  // Each pass goes over the whole list before a weaker one starts, so a title on a late page wins
  // over text on an early one.
  for (const HelpPage& page : pageList)
    if (holdsWord(page.title, lower)) return &page;
  // plainText reduces links to their words, so "[[vis|Visible]]" is found by "visible" and not by
  // "vis".
  for (const HelpPage& page : pageList)
    for (const std::string& line : page.lines)
      if (holdsWord(plainText(HelpPage{"", "", {line}}), lower)) return &page;
  return nullptr;
}

HelpPage HelpFile::index() const {
  std::vector<std::pair<std::string, std::string>> entries; // word, page name
  for (const HelpPage& page : pageList) entries.emplace_back(wordOf(page), page.name);
  // Case is ignored in the order, and the stable sort keeps pages with equal words in file order.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return lowered(a.first) < lowered(b.first);
  });
  HelpPage page{indexName, "Index", {}};
  for (const auto& [word, name] : entries) page.lines.push_back("[[" + name + "|" + word + "]]");
  return page;
}

std::string HelpFile::html(const HelpPage& page) {
  std::string out = "<h2>" + escaped(page.title) + "</h2>\n";
  // At most one block is open at a time. close ends it and returns to None, so it may be called
  // with nothing open.
  enum class Block { None, Paragraph, Example, List } block = Block::None;
  const auto close = [&] {
    if (block == Block::Paragraph) out += "</p>\n";
    if (block == Block::Example) out += "</pre>\n";
    if (block == Block::List) out += "</li></ul>\n";
    block = Block::None;
  };
  bool introduces = false; // the paragraph's last line ends in ":", so a list may follow
  for (const std::string& line : page.lines) {
    if (isBlank(line)) {
      close();
      continue;
    }
    const bool example = line.front() == ' ' || line.front() == '\t';
    // A link at the start of a line that goes on a sentence is part of the sentence.
    const bool goesOn = block == Block::Paragraph && !introduces;
    const bool item = !example && !goesOn && line.compare(0, 2, "[[") == 0;
    // Updated only after goesOn has used the value from the line before: after "See" the line
    // "[[vis]] too" stays in the paragraph, after "See also:" it starts a list. The line is not
    // blank here, so the left side is never npos and a line without ":" gives false.
    introduces = line.find_last_not_of(" \t") == line.rfind(':');
    if (example) {
      if (block != Block::Example) {
        close();
        out += "<pre>";
        block = Block::Example;
      } else {
        out += "\n";
      }
    } else if (item) {
      // Each item of a list on its own line.
      if (block != Block::List) {
        close();
        out += "<ul><li>";
        block = Block::List;
      } else {
        out += "</li>\n<li>";
      }
    } else if (block == Block::None || block == Block::Example) {
      close();
      out += "<p>";
      block = Block::Paragraph;
    } else {
      out += " "; // a paragraph, or an item, goes on
    }
    out += withLinks(line, true);
  }
  close();
  return out;
}

std::string HelpFile::plainText(const HelpPage& page) {
  std::string out;
  for (const std::string& line : page.lines) {
    // Breaks go between lines. A blank first line would lose its break here, but parse leaves none
    // at the start of a page.
    if (!out.empty()) out.push_back('\n');
    out += withLinks(line, false);
  }
  return out;
}

} // namespace kanvo
