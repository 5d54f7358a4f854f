#include "platform/engine/model/Tokenizer.h"

#include <algorithm>

namespace kanvo {

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Control characters other than the separators never belong in a request; they come from
// garbage input and would only end up as invisible parts of names.
bool isControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20 && !isSeparator(c)) || u == 0x7f;
}

// \p text trimmed of separators on both sides, and where it begins in \p text.
Tokenizer::Piece trimmed(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isSeparator(text[begin])) ++begin;
  while (end > begin && isSeparator(text[end - 1])) --end;
  return {std::string(text.substr(begin, end - begin)), begin};
}

} // namespace

void Tokenizer::cut(std::string_view request, std::vector<Piece>* statements,
                    std::vector<Piece>* comments) {
  bool quoted = false;
  bool blankSoFar = true; ///< nothing but separators since the statement's start
  size_t start = 0;
  auto take = [&](std::string_view part) {
    Piece statement = trimmed(part);
    statement.at += start;
    if (statements != nullptr && !statement.text.empty())
      statements->push_back(std::move(statement));
  };
  for (size_t i = 0; i < request.size(); ++i) {
    const char c = request[i];
    // A "#" where a statement would begin comments out the rest of its line; what follows the
    // line break begins a statement again.
    if (c == '#' && blankSoFar) {
      const size_t end = std::min(request.find('\n', i), request.size());
      if (comments != nullptr) comments->push_back({std::string(request.substr(i, end - i)), i});
      start = end;
      i = end;
      continue;
    }
    if (!isSeparator(c)) blankSoFar = false;
    if (c == '"') quoted = !quoted;
    if (c != ';' || quoted) continue;
    take(request.substr(start, i - start));
    start = i + 1;
    blankSoFar = true;
  }
  // A tail without ";" is a statement too; with an open quote it is the one to report.
  take(request.substr(std::min(start, request.size())));
}

std::vector<Tokenizer::Piece> Tokenizer::pieces(std::string_view request) {
  std::vector<Piece> out;
  cut(request, &out, nullptr);
  return out;
}

std::vector<Tokenizer::Piece> Tokenizer::comments(std::string_view request) {
  std::vector<Piece> out;
  cut(request, nullptr, &out);
  return out;
}

std::vector<std::string> Tokenizer::statements(std::string_view request) {
  std::vector<std::string> out;
  for (Piece& piece : pieces(request)) out.push_back(std::move(piece.text));
  return out;
}

Failure Tokenizer::tokens(std::string_view statement, std::vector<Token>& out) {
  out.clear();
  size_t i = 0;
  while (i < statement.size()) {
    const char c = statement[i];
    if (isSeparator(c)) {
      ++i;
    } else if (isControl(c))
      return Failure("unexpected control character", Failure::Place{i, 1});
    else if (c == ',') {
      out.push_back({Token::Kind::Comma, ",", i, 1});
      ++i;
    } else if (c == '"') {
      const size_t close = statement.find('"', i + 1);
      if (close == std::string_view::npos)
        return Failure("unbalanced quote", Failure::Place{i, statement.size() - i});
      const std::string_view text = statement.substr(i + 1, close - i - 1);
      const Failure::Place quoted{i, close + 1 - i};
      for (char t : text) {
        if (t == '\r' || t == '\n') return Failure("line break inside a quoted text", quoted);
        if (isControl(t)) return Failure("unexpected control character", quoted);
      }
      out.push_back({Token::Kind::Quoted, std::string(text), i, close + 1 - i});
      i = close + 1;
    } else {
      size_t end = i;
      while (end < statement.size() && !isSeparator(statement[end]) && statement[end] != ',' &&
             statement[end] != '"' && !isControl(statement[end]))
        ++end;
      out.push_back({Token::Kind::Word, std::string(statement.substr(i, end - i)), i, end - i});
      i = end;
    }
  }
  return {};
}

} // namespace kanvo
