#include "platform/engine/model/Completion.h"

#include "platform/engine/model/OperationTable.h"
#include "platform/engine/model/StatementParser.h"
#include "platform/engine/model/Tokenizer.h"

#include <algorithm>

namespace kanvo {

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool endsWord(char c) { return isSeparator(c) || c == ',' || c == '"' || c == ';'; }

/// The words of a statement typed so far: "," and a quoted text count as words of their own.
struct Typed {
  std::vector<std::string> words;
  bool inQuote = false;
};

// Where the statement around \p cursor begins: after the last ";" outside quotes.
size_t statementStart(std::string_view text, size_t cursor) {
  size_t start = 0;
  bool quoted = false;
  for (size_t i = 0; i < cursor; ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (text[i] == ';' && !quoted) start = i + 1;
  }
  return start;
}

// Where the statement at \p cursor begins once comments are left out of it (a comment that
// ends before the cursor is no part of the statement); npos when the cursor stands in one.
size_t afterComments(std::string_view text, size_t cursor, size_t start) {
  for (const Tokenizer::Piece& comment : Tokenizer::comments(text.substr(0, cursor))) {
    const size_t end = comment.at + comment.text.size();
    if (cursor > comment.at && cursor <= end) return std::string_view::npos;
    if (comment.at >= start || end > start) start = std::max(start, end);
  }
  return start;
}

Typed wordsOf(std::string_view part) {
  Typed typed;
  size_t i = 0;
  while (i < part.size()) {
    const char c = part[i];
    if (isSeparator(c)) {
      ++i;
    } else if (c == ',') {
      typed.words.emplace_back(",");
      ++i;
    } else if (c == '"') {
      const size_t close = part.find('"', i + 1);
      if (close == std::string_view::npos) {
        typed.inQuote = true;
        return typed;
      }
      typed.words.emplace_back("\"\"");
      i = close + 1;
    } else {
      size_t end = i;
      while (end < part.size() && !endsWord(part[end])) ++end;
      typed.words.emplace_back(part.substr(i, end - i));
      i = end;
    }
  }
  return typed;
}

std::vector<std::string> sorted(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

// The operation words, each with a "+" before it when \p plus.
std::vector<std::string> operations(bool plus) {
  std::vector<std::string> words = OperationTable::words();
  if (plus)
    for (std::string& word : words) word = "+" + word;
  return sorted(std::move(words));
}

std::string withoutPlus(const std::string& word) {
  return !word.empty() && word[0] == '+' ? word.substr(1) : word;
}

// What may stand after the words \p before of a statement, and the hint's topic.
std::vector<std::string> candidates(const std::vector<std::string>& before, bool plus,
                                    const std::vector<std::string>& names, std::string& topic) {
  if (before.empty()) return sorted(names);
  if (before.size() == 1) {
    std::vector<std::string> words = operations(plus);
    if (!plus) {
      const std::vector<std::string> statementWords = StatementParser::statementWords();
      words.insert(words.end(), statementWords.begin(), statementWords.end());
    }
    return sorted(std::move(words));
  }
  if (before.back() == ",") return operations(plus);
  const std::string& second = before[1];
  if (before.size() == 2 && StatementParser::takesOther(second)) {
    topic = second;
    return sorted(names);
  }
  // The operation whose arguments are being typed: the word after the name or the last comma.
  size_t item = 1;
  for (size_t i = 1; i < before.size(); ++i)
    if (before[i] == ",") item = i + 1;
  const std::string word = withoutPlus(before[item]);
  topic = word;
  if (!OperationTable::known(word)) {
    topic.clear();
    return {};
  }
  if (word == "link") return sorted(names);
  if (before.size() - item - 1 == 0) return OperationTable::fixedWords(word);
  return {};
}

} // namespace

CompletionOffer Completion::at(std::string_view text, size_t cursor,
                               const std::vector<std::string>& names) {
  CompletionOffer offer;
  cursor = std::min(cursor, text.size());
  offer.to = cursor;
  const size_t start = afterComments(text, cursor, statementStart(text, cursor));
  if (start == std::string_view::npos) {
    offer.from = cursor;
    return offer;
  }
  const Typed typed = wordsOf(text.substr(start, cursor - start));
  if (typed.inQuote) {
    offer.from = cursor;
    return offer;
  }
  std::vector<std::string> before = typed.words;
  std::string part;
  if (cursor > start && !endsWord(text[cursor - 1]) && !before.empty()) {
    part = before.back();
    before.pop_back();
  }
  offer.from = cursor - part.size();
  const bool plus = !part.empty() && part[0] == '+';
  for (const std::string& word : candidates(before, plus, names, offer.topic))
    if (word.compare(0, part.size(), part) == 0) offer.words.push_back(word);
  // While a statement or operation word is typed, the hint is about that word once it is
  // the only one it can be.
  const bool typingWord = before.size() == 1 || (!before.empty() && before.back() == ",");
  if (typingWord) {
    const std::string typedWord = withoutPlus(part);
    const auto exact = std::find(offer.words.begin(), offer.words.end(), part);
    if (exact != offer.words.end())
      offer.topic = typedWord;
    else if (offer.words.size() == 1)
      offer.topic = withoutPlus(offer.words.front());
  }
  return offer;
}

std::string Completion::taken(std::string_view text, const CompletionOffer& offer,
                              const std::string& word, size_t& cursor) {
  std::string out(text.substr(0, offer.from));
  out += word;
  const std::string_view rest = text.substr(std::min(offer.to, text.size()));
  // A blank ends the word, unless one follows already or a comma does, which joins the next
  // item of the statement to it as typed ("colour palered, det on").
  if (rest.empty() || (!isSeparator(rest.front()) && rest.front() != ',')) out += ' ';
  cursor = out.size();
  if (!rest.empty() && isSeparator(rest.front())) ++cursor;
  out += rest;
  return out;
}

} // namespace kanvo
