#include "platform/engine/model/StatementParser.h"

#include "platform/engine/model/Tokenizer.h"

#include <vector>

namespace {

struct StatementWord {
  const char* word;
  Statement::Kind kind;
  bool needsOther;
};

const StatementWord statementWords[] = {
    {"print", Statement::Kind::Print, false},  {"erase", Statement::Kind::Erase, false},
    {"clear", Statement::Kind::Clear, false},  {"copy", Statement::Kind::Copy, true},
    {"unlink", Statement::Kind::Unlink, true},
};

bool isWord(const Token& token) { return token.kind == Token::Kind::Word; }

// "NAME print" and the other statement words stand alone after the name; anything else after
// the name is an item list, so "a print, vis on" is an error rather than a print.
bool parseStatementWord(const std::vector<Token>& tokens, Statement& out, std::string& error,
                        bool& matched) {
  matched = false;
  if (!isWord(tokens[1])) return true;
  for (const StatementWord& sw : statementWords) {
    if (tokens[1].text != sw.word) continue;
    const size_t wanted = sw.needsOther ? 3 : 2;
    if (tokens.size() != wanted) break;
    if (sw.needsOther && !isWord(tokens[2])) {
      error = std::string("'") + sw.word + "' needs a sub-picture name";
      return false;
    }
    matched = true;
    out.kind = sw.kind;
    if (sw.needsOther) out.other = tokens[2].text;
    return true;
  }
  return true;
}

} // namespace

bool StatementParser::parse(std::string_view text, Statement& out, std::string& error) {
  out = Statement{};
  std::vector<Token> tokens;
  if (!Tokenizer::tokens(text, tokens, error)) return false;
  if (tokens.empty()) {
    error = "empty statement";
    return false;
  }
  if (!isWord(tokens[0])) {
    error = "a statement begins with a sub-picture name";
    return false;
  }
  out.name = tokens[0].text;
  if (tokens.size() == 1) {
    error = "no operation";
    return false;
  }
  bool matched = false;
  if (!parseStatementWord(tokens, out, error, matched)) return false;
  if (matched) return true;

  StatementItem item;
  bool expectWord = true;
  for (size_t i = 1; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    if (token.kind == Token::Kind::Comma) {
      if (expectWord) {
        error = "empty operation";
        return false;
      }
      out.items.push_back(std::move(item));
      item = StatementItem{};
      expectWord = true;
    } else if (expectWord) {
      if (!isWord(token)) {
        error = "an operation must be a word";
        return false;
      }
      item.add = token.text[0] == '+';
      item.word = item.add ? token.text.substr(1) : token.text;
      if (item.word.empty()) {
        error = "'+' without an operation";
        return false;
      }
      expectWord = false;
    } else {
      item.args.push_back(token);
    }
  }
  if (expectWord) {
    error = "empty operation";
    return false;
  }
  out.items.push_back(std::move(item));
  return true;
}
