#include "platform/help/HelpFile.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* pageMark = "@page";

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
  if (line.size() > markLength && line[markLength] != ' ' && line[markLength] != '\t') return false;
  std::istringstream words(line.substr(markLength));
  std::string name;
  if (!(words >> name)) return false; // "@page" without a name is ordinary text
  std::string title;
  std::getline(words, title);
  const std::size_t first = title.find_first_not_of(" \t");
  title = first == std::string::npos ? std::string() : title.substr(first);
  page = HelpPage{name, title.empty() ? name : title, {}};
  return true;
}

void dropTrailingEmptyLines(HelpPage& page) {
  while (!page.lines.empty() && page.lines.back().find_first_not_of(" \t") == std::string::npos)
    page.lines.pop_back();
}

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
    out += html ? "<a href=\"page:" + escaped(target) + "\">" + escaped(words) + "</a>" : words;
    at = close + 2;
  }
  return out;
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
  std::ifstream input(path, std::ios::binary);
  if (!input) return std::nullopt;
  std::ostringstream content;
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

std::string HelpFile::html(const HelpPage& page) {
  std::string out = "<h2>" + escaped(page.title) + "</h2>\n";
  enum class Block { None, Paragraph, Example } block = Block::None;
  const auto close = [&] {
    if (block == Block::Paragraph) out += "</p>\n";
    if (block == Block::Example) out += "</pre>\n";
    block = Block::None;
  };
  for (const std::string& line : page.lines) {
    if (line.find_first_not_of(" \t") == std::string::npos) {
      close();
      continue;
    }
    const bool example = line.front() == ' ' || line.front() == '\t';
    const Block wanted = example ? Block::Example : Block::Paragraph;
    if (block != wanted) {
      close();
      out += example ? "<pre>" : "<p>";
      block = wanted;
    } else {
      out += example ? "\n" : " ";
    }
    out += withLinks(line, true);
  }
  close();
  return out;
}

std::string HelpFile::plainText(const HelpPage& page) {
  std::string out;
  for (const std::string& line : page.lines) {
    if (!out.empty()) out.push_back('\n');
    out += withLinks(line, false);
  }
  return out;
}
