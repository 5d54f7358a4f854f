/*
 * Answers two questions about a parsed statement: whether it only asks for a value, and how it
 * reads when written out on one line.
 */
#include "platform/engine/model/Statement.h"

namespace kanvo {

namespace {

const char* kindWord(Statement::Kind kind) {
  switch (kind) {
  case Statement::Kind::Print: return "print";
  case Statement::Kind::Erase: return "erase";
  case Statement::Kind::Clear: return "clear";
  case Statement::Kind::Copy: return "copy";
  case Statement::Kind::Unlink: return "unlink";
  case Statement::Kind::Items: break;
  }
  return "";
}

} // namespace

bool Statement::isQuery() const {
  return kind == Kind::Items && items.size() == 1 && !items[0].add && items[0].args.empty();
}

std::string Statement::text() const {
  std::string out = name;
  if (kind != Kind::Items) {
    out += ' ';
    out += kindWord(kind);
    if (!other.empty()) out += ' ' + other;
    return out;
  }
  for (size_t i = 0; i < items.size(); ++i) {
    // The first operation follows the name after a space, later ones after a comma: name a with
    // items vis [on] and pos [1j0] gives "a vis on, pos 1j0".
    out += i == 0 ? " " : ", ";
    if (items[i].add) out += '+';
    out += items[i].word;
    for (const Token& arg : items[i].args) out += ' ' + arg.written();
  }
  return out;
}

} // namespace kanvo
