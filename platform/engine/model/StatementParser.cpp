/*
 * Parses one statement in two attempts over the same token list. The tokenizer cuts the text, the
 * first token becomes the name, and parseStatementWord() then tries to read the rest as a
 * statement word. Only when that reports neither a match nor a failure does parse() walk the
 * tokens as comma-separated operations. One table drives the parsing and both lookups.
 */
#include "platform/engine/model/StatementParser.h"

#include "platform/engine/model/Tokenizer.h"

#include <vector>

namespace kanvo {

namespace {

struct StatementWord {
  const char* word;
  Statement::Kind kind;
  bool needsOther;
};

const StatementWord statementWordTable[] = {
    {"print", Statement::Kind::Print, false},  {"erase", Statement::Kind::Erase, false},
    {"clear", Statement::Kind::Clear, false},  {"copy", Statement::Kind::Copy, true},
    {"unlink", Statement::Kind::Unlink, true},
};

bool isWord(const Token& token) { return token.kind == Token::Kind::Word; }

Failure::Place placeOf(const Token& token) { return {token.at, token.length}; }

// "NAME print" and the other statement words stand alone after the name; anything else after
// the name is an item list, so "a print, vis on" is an error rather than a print.
Failure parseStatementWord(const std::vector<Token>& tokens, Statement& out, bool& matched) {
  matched = false;
  // Needs at least two tokens; parse() has already turned away a lone name.
  if (!isWord(tokens[1])) return {};
  for (const StatementWord& sw : statementWordTable) {
    if (tokens[1].text != sw.word) continue;
    const size_t wanted = sw.needsOther ? 3 : 2;
    // A wrong count is no failure here: "a copy" has 2 tokens where 3 are wanted, so matched stays
    // false and parse() reads copy as an operation.
    if (tokens.size() != wanted) break;
    if (sw.needsOther && !isWord(tokens[2]))
      return Failure(std::string("'") + sw.word + "' needs a sub-picture name", placeOf(tokens[2]));
    matched = true;
    out.kind = sw.kind;
    if (sw.needsOther) {
      out.other = tokens[2].text;
      out.otherPlace = placeOf(tokens[2]);
    }
    return {};
  }
  return {};
}

} // namespace

std::vector<std::string> StatementParser::statementWords() {
  std::vector<std::string> words;
  for (const StatementWord& sw : statementWordTable) words.emplace_back(sw.word);
  return words;
}

bool StatementParser::takesOther(const std::string& word) {
  for (const StatementWord& sw : statementWordTable)
    if (word == sw.word) return sw.needsOther;
  return false;
}

Failure StatementParser::parse(std::string_view text, Statement& out) {
  out = Statement{};
  std::vector<Token> tokens;
  if (Failure failed = Tokenizer::tokens(text, tokens)) return failed;
  if (tokens.empty()) return Failure("empty statement");
  if (!isWord(tokens[0]))
    return Failure("a statement begins with a sub-picture name", placeOf(tokens[0]));
  out.name = tokens[0].text;
  out.namePlace = placeOf(tokens[0]);
  if (tokens.size() == 1) return Failure("no operation", out.namePlace);
  bool matched = false;
  if (Failure failed = parseStatementWord(tokens, out, matched)) return failed;
  if (matched) return {};

  StatementItem item;
  bool expectWord = true;
  // For "a +vis on, pos 1" the comma stores {add, vis, [on]}, and {pos, [1]} is stored after the
  // loop because no comma follows it.
  for (size_t i = 1; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    if (token.kind == Token::Kind::Comma) {
      if (expectWord) return Failure("empty operation", placeOf(token));
      out.items.push_back(std::move(item));
      item = StatementItem{};
      expectWord = true;
    } else if (expectWord) {
      if (!isWord(token)) return Failure("an operation must be a word", placeOf(token));
      // A word token has at least one character, so text[0] exists. A lone "+" leaves an empty
      // word, which is refused below.
      item.add = token.text[0] == '+';
      item.word = item.add ? token.text.substr(1) : token.text;
      item.place = placeOf(token);
      if (item.word.empty()) return Failure("'+' without an operation", item.place);
      expectWord = false;
    } else {
      item.args.push_back(token);
    }
  }
  // A statement that ends in a comma: the comma has nothing after it.
  if (expectWord) return Failure("empty operation", placeOf(tokens.back()));
  out.items.push_back(std::move(item));
  return {};
}

} // namespace kanvo
