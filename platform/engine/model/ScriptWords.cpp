/*
 * Sorts the words of a script into kinds, statement by statement. addStatement walks a statement's
 * tokens with two flags: one says an operation word is due, the other that names follow until the
 * next comma. Tokens that neither the flags nor their position settle go to addArgument, which
 * looks for numbers and points. The results share one list, put in text order once the comments
 * have joined it.
 */
#include "platform/engine/model/ScriptWords.h"

#include "platform/engine/model/OperationTable.h"
#include "platform/engine/model/PointReader.h"
#include "platform/engine/model/StatementParser.h"
#include "platform/engine/model/Tokenizer.h"

#include <algorithm>

namespace kanvo {

namespace {

using Kind = ScriptWord::Kind;

bool isStatementWord(const std::string& word) {
  static const std::vector<std::string> words = StatementParser::statementWords();
  return std::find(words.begin(), words.end(), word) != words.end();
}

// The numbers and points of an argument; a figure's "/" between runs of points is not part of
// them, alone or glued to a point.
void addArgument(const Token& token, size_t base, std::vector<ScriptWord>& out) {
  const std::string_view text = token.text;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('/', start), text.size());
    const std::string_view part = text.substr(start, end - start);
    // Three offsets add up to a place in the whole text: with the statement at 10 and the token
    // "/5" at 4 in it, the "5" has start 1 and lands at 15.
    const size_t at = base + token.at + start;
    if (!part.empty() && PointReader::number(part)) {
      out.push_back({Kind::Number, at, part.size()});
    } else if (!part.empty()) {
      if (const auto point = PointReader::point(part); point && point->dimensions > 1)
        out.push_back({Kind::Point, at, part.size()});
    }
    start = end + 1;
  }
}

// The words of one statement that begins at \p base of the text.
void addStatement(const Tokenizer::Piece& piece, std::vector<ScriptWord>& out) {
  std::vector<Token> tokens;
  // A failure does not end the work: the tokens delivered are still sorted, and the failure is
  // looked at after the loop.
  const Failure failed = Tokenizer::tokens(piece.text, tokens);
  const size_t base = piece.at;
  std::string operation;
  bool expectOperation = false;
  bool namesFollow = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    const auto word = [&](Kind kind) { out.push_back({kind, base + token.at, token.length}); };
    if (token.kind == Token::Kind::Comma) {
      expectOperation = true;
      namesFollow = false;
    } else if (token.kind == Token::Kind::Quoted) {
      word(Kind::Quoted);
    } else if (i == 0 || namesFollow) {
      word(Kind::Name);
      // Only the statement's first name makes an operation due; names after a statement word or
      // "link" leave it off until a comma.
      expectOperation = i == 0;
    } else if (i == 1 && isStatementWord(token.text)) {
      word(Kind::StatementWord);
      namesFollow = StatementParser::takesOther(token.text);
      expectOperation = false;
    } else if (expectOperation) {
      // The "+" is dropped for the lookup only, so the marked word still covers it. An unknown
      // operation is left unmarked but uses up the flag, and what follows it is read as arguments.
      operation = !token.text.empty() && token.text[0] == '+' ? token.text.substr(1) : token.text;
      if (OperationTable::known(operation)) word(Kind::OperationWord);
      expectOperation = false;
      namesFollow = operation == "link";
    } else {
      addArgument(token, base, out);
    }
  }
  // An open quote takes the rest of the statement: what is typed next is inside it.
  if (failed && failed.place() && failed.place()->at < piece.text.size() &&
      piece.text[failed.place()->at] == '"')
    out.push_back({Kind::Quoted, base + failed.place()->at, failed.place()->length});
}

} // namespace

std::vector<ScriptWord> ScriptWords::of(std::string_view text) {
  std::vector<ScriptWord> out;
  for (const Tokenizer::Piece& piece : Tokenizer::pieces(text)) addStatement(piece, out);
  for (const Tokenizer::Piece& comment : Tokenizer::comments(text))
    out.push_back({Kind::Comment, comment.at, comment.text.size()});
  std::sort(out.begin(), out.end(),
            [](const ScriptWord& a, const ScriptWord& b) { return a.at < b.at; });
  return out;
}

} // namespace kanvo
