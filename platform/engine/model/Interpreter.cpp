#include "platform/engine/model/Interpreter.h"

#include "platform/engine/model/OperationTable.h"
#include "platform/engine/model/StatementParser.h"
#include "platform/engine/model/Tokenizer.h"

#include <algorithm>

namespace kanvo {

namespace {

std::vector<Token> combined(const SubPicture& target, const StatementItem& item) {
  std::vector<Token> args = target.holding(item.word).value_or(std::vector<Token>{});
  // What the operation held was written in an earlier statement: in this one it stands where
  // the operation's word does.
  for (Token& token : args) {
    token.at = item.place.at;
    token.length = item.place.length;
  }
  if (!args.empty() && OperationTable::joinsWithRunBreak(item.word))
    args.push_back({Token::Kind::Word, "/", item.place.at, item.place.length});
  args.insert(args.end(), item.args.begin(), item.args.end());
  return args;
}

} // namespace

void Interpreter::run(std::string_view request, std::vector<std::string>& results, bool record,
                      std::vector<Failure::Place>* places) {
  for (const Tokenizer::Piece& statement : Tokenizer::pieces(request)) {
    const Failure failed = runStatement(statement.text, results, record);
    if (!failed) continue;
    results.push_back("Error: " + failed.what() + " in " + Failure::quoted(statement.text));
    if (places == nullptr) continue;
    // A failure that does not say where is the whole statement's.
    const Failure placed = failed.placedAt({0, statement.text.size()});
    places->push_back(placed.shiftedBy(statement.at).place().value());
  }
}

Failure Interpreter::runStatement(const std::string& text, std::vector<std::string>& results,
                                  bool record) {
  Statement statement;
  if (Failure failed = StatementParser::parse(text, statement)) return failed;
  if (statement.isQuery()) {
    const std::string& word = statement.items[0].word;
    if (!OperationTable::known(word))
      return Failure("unknown operation " + Failure::quoted(word), statement.items[0].place);
    // A query makes nothing: asking about a new name answers the defaults.
    const SubPicture* target = picture.find(statement.name);
    const std::vector<std::string> answer =
        target != nullptr ? target->query(word) : SubPicture(statement.name).query(word);
    results.insert(results.end(), answer.begin(), answer.end());
    return {};
  }
  Failure failed =
      statement.kind == Statement::Kind::Items ? applyItems(statement) : applyWord(statement);
  if (!failed && record) picture.record.push_back(statement.text());
  return failed;
}

Failure Interpreter::applyItems(const Statement& statement) {
  if (std::optional<Failure> added = addRuns(statement)) return *added;
  // Every item is applied to a copy first, so that a failing one leaves the picture as it was.
  // The copy leaves the links out: a sub-picture may hold very many, and copying them for
  // every "+link" would make a script of such lines quadratic. Until a plain "link" replaces
  // them, the copy's links are the names to add to the sub-picture's own.
  SubPicture changed = copyWithoutLinks(statement.name);
  bool linksReplaced = false;
  for (const StatementItem& item : statement.items) {
    if (!OperationTable::known(item.word))
      return Failure("unknown operation " + Failure::quoted(item.word), item.place);
    // An argument that does not fit is the spot when the operation names it, else the word.
    auto misfit = [&item](const Failure& failed) {
      return Failure(failed.what() + " (" + Failure::quoted(item.word) + ")",
                     failed.placedAt(item.place).place());
    };
    if (item.word == "link") {
      SubPicture named(statement.name);
      if (Failure failed = OperationTable::apply(item.word, item.args, named))
        return misfit(failed);
      if (!item.add) {
        changed.links.clear();
        linksReplaced = true;
      }
      for (const std::string& name : named.links) changed.links.add(name);
      continue;
    }
    std::vector<Token> args = item.add ? combined(changed, item) : item.args;
    if (Failure failed = OperationTable::apply(item.word, args, changed)) return misfit(failed);
    changed.hold(item.word, std::move(args));
  }
  // The names given join the sub-picture's own links, unless a plain "link" replaced them.
  LinkList given;
  std::swap(given, changed.links);
  SubPicture& target = picture.make(statement.name);
  if (!linksReplaced) std::swap(changed.links, target.links);
  for (const std::string& name : given) changed.links.add(name);
  target = std::move(changed);
  for (const std::string& name : given) picture.make(name);
  return {};
}

std::optional<Failure> Interpreter::addRuns(const Statement& statement) {
  if (statement.items.size() != 1) return std::nullopt;
  const StatementItem& item = statement.items.front();
  SubPicture* target = picture.find(statement.name);
  if (!item.add || !OperationTable::joinsWithRunBreak(item.word) || target == nullptr ||
      !target->holds(item.word))
    return std::nullopt;
  // The held points are read already: only the new ones are, into runs of their own that
  // follow the figure's, as the run break between old and new points makes them. A script of
  // many such lines then costs what its points cost, not the square of them; and the new
  // points are read before anything changes, so a failing one leaves the picture as it was.
  SubPicture added(statement.name);
  if (!item.args.empty()) {
    if (Failure failed = OperationTable::apply(item.word, item.args, added))
      return Failure(failed.what() + " (" + Failure::quoted(item.word) + ")",
                     failed.placedAt(item.place).place());
  }
  std::vector<Token> args{{Token::Kind::Word, "/", item.place.at, item.place.length}};
  args.insert(args.end(), item.args.begin(), item.args.end());
  target->holdMore(item.word, args);
  for (std::vector<PointArg>& run : added.figure) target->figure.push_back(std::move(run));
  return Failure();
}

SubPicture Interpreter::copyWithoutLinks(const std::string& name) {
  SubPicture* existing = picture.find(name);
  if (existing == nullptr) return SubPicture(name);
  LinkList links;
  std::swap(links, existing->links);
  SubPicture copy = *existing;
  std::swap(links, existing->links);
  return copy;
}

Failure Interpreter::applyWord(const Statement& statement) {
  SubPicture* target = picture.find(statement.name);
  const Failure missing("no sub-picture " + Failure::quoted(statement.name), statement.namePlace);
  switch (statement.kind) {
  case Statement::Kind::Print:
    if (target == nullptr) return missing;
    target->visible = true;
    target->hold("vis", {{Token::Kind::Word, "on"}});
    // Shown means drawn: a sub-picture that no link leads to is hung below root.
    if (!picture.reachable(statement.name)) linkTo(picture.make("root"), statement.name);
    picture.raise(statement.name);
    return {};
  case Statement::Kind::Erase:
    if (statement.name == "root") return Failure("root cannot be erased", statement.namePlace);
    if (!picture.erase(statement.name)) return missing;
    return {};
  case Statement::Kind::Clear: picture.make(statement.name).clearContent(); return {};
  case Statement::Kind::Copy: {
    const SubPicture* other = picture.find(statement.other);
    if (other == nullptr)
      return Failure("no sub-picture " + Failure::quoted(statement.other), statement.otherPlace);
    SubPicture copy = *other;
    copy.name = statement.name;
    picture.make(statement.name) = copy;
    return {};
  }
  case Statement::Kind::Unlink:
    if (target == nullptr) return missing;
    target->links.remove(statement.other);
    return {};
  case Statement::Kind::Items: break;
  }
  return {};
}

void Interpreter::linkTo(SubPicture& parent, const std::string& child) { parent.links.add(child); }

} // namespace kanvo
