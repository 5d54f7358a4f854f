/*
 * Turns an operation's word and its argument tokens into changes of a sub-picture's fields. apply
 * finds the word in one table and runs its handler, which checks the tokens through the small
 * readers at the top and then stores the values. The handlers do not keep the tokens themselves:
 * the Interpreter holds them after a success, and for most "+word" items it passes the held
 * arguments and the new ones together. A failure carries a place when one token is to blame;
 * otherwise the Interpreter marks the operation's word.
 */
#include "platform/engine/model/OperationTable.h"

#include "platform/engine/model/PointReader.h"

#include <algorithm>
#include <cmath>

namespace kanvo {

namespace {

using Args = std::vector<Token>;
using Handler = Failure (*)(const Args&, SubPicture&);

// The same lists serve the lookup in named and the answer of fixedWords, so a name added here is
// both accepted and offered. Sub-pictures keep views into these strings, so the lists must not
// change while the program runs.
const std::vector<std::string> styleNames = {"none",    "solid", "dot",   "dash",
                                             "dotdash", "point", "cross", "diamond"};
const std::vector<std::string> renderNames = {"none", "solid", "cross", "vert", "horiz"};

Failure::Place placeOf(const Token& token) { return {token.at, token.length}; }

// The token's kind is not looked at, so a quoted word passes like a bare one. A wrong count has no
// single token to blame, hence no place in the failure.
Failure one(const Args& args, std::string& out) {
  if (args.size() != 1) return Failure("expects one argument");
  out = args[0].text;
  return {};
}

Failure onOff(const Args& args, bool& out) {
  std::string word;
  if (Failure e = one(args, word)) return e;
  // The word is checked before out is written, so a bad word leaves the old setting.
  if (word != "on" && word != "off") return Failure("expects on or off", placeOf(args[0]));
  out = word == "on";
  return {};
}

// Only a bare word can be a point; a quoted text fails even if it reads like one. maxDimensions is
// the largest number of coordinates the caller can use, and out is written only on success.
Failure readPoint(const Token& token, PointArg& out, int maxDimensions) {
  const auto p = token.kind == Token::Kind::Word ? PointReader::point(token.text) : std::nullopt;
  if (!p) return Failure(Failure::quoted(token.text) + " is not a point", placeOf(token));
  if (p->dimensions > maxDimensions)
    return Failure(Failure::quoted(token.text) + " has too many coordinates", placeOf(token));
  out = *p;
  return {};
}

Failure readNumber(const Token& token, double& out) {
  const auto n = token.kind == Token::Kind::Word ? PointReader::number(token.text) : std::nullopt;
  if (!n) return Failure(Failure::quoted(token.text) + " is not a number", placeOf(token));
  out = *n;
  return {};
}

Failure onePoint(const Args& args, PointArg& out, int maxDimensions) {
  if (args.size() != 1) return Failure("expects one point");
  return readPoint(args[0], out, maxDimensions);
}

// A point given as one number means the same value on both axes ("scale 5", "box 10").
PointArg bothAxes(PointArg p) {
  if (p.dimensions == 1) p.y = p.x;
  return p;
}

// Joins the tokens with single spaces, so two tokens "a" and "b" give "a b". The count is checked
// before out is cleared, because callers pass a sub-picture's own field and a failure must not
// wipe it.
Failure words(const Args& args, std::string& out) {
  if (args.empty()) return Failure("expects a word");
  out.clear();
  for (const Token& t : args) out += (out.empty() ? "" : " ") + t.text;
  return {};
}

// \p out views the entry of \p names, which lives as long as the program.
Failure named(const Args& args, const std::vector<std::string>& names, std::string_view& out) {
  std::string word;
  if (Failure e = one(args, word)) return e;
  const auto it = std::find(names.begin(), names.end(), word);
  if (it == names.end()) return Failure("unknown name " + Failure::quoted(word), placeOf(args[0]));
  out = *it;
  return {};
}

// Replaces the whole list, and no arguments leave it empty. The Interpreter runs this on a blank
// sub-picture and merges the names itself, which is how "+link" adds to the links already there.
// The kinds are checked in a pass of their own so that a bad token fails before the old links are
// cleared.
Failure opLink(const Args& args, SubPicture& s) {
  for (const Token& t : args)
    if (t.kind != Token::Kind::Word) return Failure("links are sub-picture names", placeOf(t));
  // One link to a sub-picture is enough: a name given twice is linked once.
  s.links.clear();
  for (const Token& t : args) s.links.add(t.text);
  return {};
}

Failure opVis(const Args& a, SubPicture& s) { return onOff(a, s.visible); }
Failure opDet(const Args& a, SubPicture& s) { return onOff(a, s.detectable); }
Failure opDrag(const Args& a, SubPicture& s) { return onOff(a, s.draggable); }

// Unlike opScale, this does not spread a single number over both axes: y stays as the point reader
// gave it.
Failure opPos(const Args& a, SubPicture& s) {
  PointArg p;
  if (Failure e = onePoint(a, p, 2)) return e;
  s.posX = p.x;
  s.posY = p.y;
  return {};
}

Failure opOrient(const Args& a, SubPicture& s) {
  // The second word is accepted but not read here; it survives only among the arguments the
  // Interpreter holds.
  if (a.empty() || a.size() > 2) return Failure("expects a direction and at most one word");
  PointArg p;
  if (Failure e = readPoint(a[0], p, 2)) return e;
  const double length = std::hypot(p.x, p.y);
  if (length == 0) return Failure("a direction cannot be zero");
  // The stored direction has length 1, so only the angle of the argument counts: 3 and 4 have
  // length 5 and are stored as 0.6 and 0.8. The zero test above also keeps this division defined.
  s.orientX = p.x / length;
  s.orientY = p.y / length;
  return {};
}

Failure opScale(const Args& a, SubPicture& s) {
  PointArg p;
  if (Failure e = onePoint(a, p, 2)) return e;
  p = bothAxes(p);
  // A zero factor would collapse the sub-picture and leave no way to find it on the canvas.
  if (p.x == 0 || p.y == 0) return Failure("a scale factor cannot be zero");
  s.scaleX = p.x;
  s.scaleY = p.y;
  return {};
}

Failure opSkew(const Args& a, SubPicture& s) {
  if (a.empty() || a.size() > 2) return Failure("expects one or two numbers");
  // With one number y stays 0, so the operation also resets an earlier skew in y. Both numbers are
  // read before either is stored.
  double x = 0, y = 0;
  if (Failure e = readNumber(a[0], x)) return e;
  if (a.size() == 2)
    if (Failure e = readNumber(a[1], y)) return e;
  s.editExtras().skewX = x;
  s.editExtras().skewY = y;
  return {};
}

Failure opPersp(const Args& a, SubPicture& s) {
  if (a.size() == 1 && a[0].text == "nil") {
    // Only the flag changes; the eye distance and focal factor keep their last values.
    s.editExtras().perspective = false;
    return {};
  }
  if (a.empty() || a.size() > 2)
    return Failure("expects an eye distance and a focal factor, or nil");
  // The focal factor is 1 unless a second number is given, whatever an earlier persp had set.
  double eye = 0, focal = 1;
  if (Failure e = readNumber(a[0], eye)) return e;
  if (a.size() == 2)
    if (Failure e = readNumber(a[1], focal)) return e;
  if (eye <= 0) return Failure("the eye distance must be positive");
  s.editExtras().perspective = true;
  s.editExtras().eyeDistance = eye;
  s.editExtras().focalFactor = focal;
  return {};
}

// The view stored in s.colour points into the static list of colours, which is why that list is
// returned by reference and not built for each call.
Failure opColour(const Args& a, SubPicture& s) {
  return named(a, OperationTable::colours(), s.colour);
}
Failure opStyle(const Args& a, SubPicture& s) { return named(a, styleNames, s.style); }
Failure opRender(const Args& a, SubPicture& s) { return named(a, renderNames, s.render); }
Failure opFont(const Args& a, SubPicture& s) { return words(a, s.font); }

Failure opWindow(const Args& a, SubPicture& s) {
  if (a.size() == 1 && a[0].text == "off") {
    // As with "persp nil", only the flag is cleared and the old half-size stays.
    s.editExtras().windowed = false;
    return {};
  }
  PointArg p;
  if (Failure e = onePoint(a, p, 2)) return e;
  p = bothAxes(p);
  // Zero is refused here, whereas extentOf lets a circle or box have a zero size.
  if (p.x <= 0 || p.y <= 0) return Failure("a window needs a positive half-size");
  s.editExtras().windowed = true;
  s.editExtras().windowX = p.x;
  s.editExtras().windowY = p.y;
  return {};
}

Failure opState(const Args& a, SubPicture& s) { return words(a, s.editExtras().state); }
Failure opName(const Args& a, SubPicture& s) { return words(a, s.editExtras().label); }

Failure opTile(const Args& a, SubPicture& s) {
  std::string kept;
  // The joined words are not used further: the call serves to refuse an empty list, so that a[0]
  // exists below. The words reach queries through the arguments the Interpreter holds.
  if (Failure e = words(a, kept)) return e;
  // A leading number is the spacing of the fill pattern; other words are only kept.
  const auto spacing =
      a[0].kind == Token::Kind::Word ? PointReader::number(a[0].text) : std::nullopt;
  // A spacing of 0 stands for none given: "tile 5" stores 5, while a first word that is no number,
  // or a number that is zero or negative, stores 0 and replaces an earlier spacing.
  s.editExtras().tileSpacing = spacing && *spacing > 0 ? *spacing : 0;
  return {};
}

// Figure arguments are points; a "/" ends a run, standing alone or glued to a point.
Failure opFigure(const Args& a, SubPicture& s) {
  if (a.empty()) return Failure("expects points");
  // The last run is the one being filled, and only it may be empty. Building in a local keeps the
  // old figure when a later point fails.
  std::vector<std::vector<PointArg>> runs(1);
  for (const Token& t : a) {
    if (t.kind != Token::Kind::Word)
      return Failure(Failure::quoted(t.text) + " is not a point", placeOf(t));
    size_t start = 0;
    // Cuts one token at its slashes. For points P, Q and R, the tokens "P/Q" and "R" give the runs
    // P and Q, R: the end of a token does not end a run.
    while (start <= t.text.size()) {
      const size_t slash = t.text.find('/', start);
      const std::string piece =
          t.text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      if (!piece.empty()) {
        const auto p = PointReader::point(piece);
        // The place covers the piece and not the whole token: in "ab/cd" at offset 10, a bad "cd"
        // starts at 3 within the token and is reported at 13 with length 2.
        if (!p)
          return Failure(Failure::quoted(piece) + " is not a point",
                         Failure::Place{t.at + start, piece.size()});
        runs.back().push_back(*p);
      }
      if (slash == std::string::npos) break;
      // A new run opens only after a filled one, so leading or doubled slashes make no empty runs.
      if (!runs.back().empty()) runs.emplace_back();
      start = slash + 1;
    }
  }
  // A slash at the very end has opened a run that got no points.
  if (runs.back().empty()) runs.pop_back();
  s.figure = std::move(runs);
  return {};
}

// A circle's radius and a box's half-size: one point or one number for both axes, never
// negative; \p what names it in the error.
Failure extentOf(const Args& a, const char* what, std::optional<PointArg>& out) {
  PointArg p;
  if (Failure e = onePoint(a, p, 2)) return e;
  p = bothAxes(p);
  if (p.x < 0 || p.y < 0) return Failure(std::string(what) + " cannot be negative");
  out = p;
  return {};
}

Failure opCircle(const Args& a, SubPicture& s) { return extentOf(a, "a radius", s.circle); }

Failure opBox(const Args& a, SubPicture& s) { return extentOf(a, "a half-size", s.box); }

Failure textOf(const Args& a, std::optional<std::string>& out) {
  std::string joined;
  // The failure of words is replaced by one that fits a text. An empty quoted text passes and is
  // stored as "", which differs from no text at all.
  if (words(a, joined)) return Failure("expects a quoted text");
  out = joined;
  return {};
}

Failure opText(const Args& a, SubPicture& s) { return textOf(a, s.text); }
Failure opText2(const Args& a, SubPicture& s) { return textOf(a, s.editExtras().text2); }

Failure imageOf(const Args& a, std::optional<std::string>& out) {
  std::string name;
  // Unlike a text, an image name must be a single token and cannot be empty.
  if (one(a, name) || name.empty()) return Failure("expects one quoted image name");
  out = name;
  return {};
}

Failure opImage(const Args& a, SubPicture& s) { return imageOf(a, s.image); }
Failure opImage2(const Args& a, SubPicture& s) { return imageOf(a, s.editExtras().image2); }

Failure opSpline(const Args& a, SubPicture& s) {
  if (a.size() != 3) return Failure("expects a half-width and two tangents");
  // Filled as a local and stored whole, so a bad second tangent does not leave a half-changed
  // spline. The tangents may have three coordinates, where the other point operations that set a
  // limit stop at two.
  SplineShape shape;
  if (Failure e = readNumber(a[0], shape.halfWidth)) return e;
  if (Failure e = readPoint(a[1], shape.start, 3)) return e;
  if (Failure e = readPoint(a[2], shape.end, 3)) return e;
  s.editExtras().spline = shape;
  return {};
}

Failure opKey(const Args& a, SubPicture& s) {
  std::string keys;
  // The tokens are joined without spaces, unlike in words: "ab" and "c" give the keys "abc".
  for (const Token& t : a) keys += t.text;
  if (keys.empty()) return Failure("expects the key characters");
  s.editExtras().keys = keys;
  return {};
}

Failure opMenu(const Args& a, SubPicture& s) {
  if (a.empty()) return Failure("expects item texts");
  std::vector<std::string> items;
  // Each token is one item, so an item of several words has to arrive as one token.
  for (const Token& t : a) {
    if (t.text.empty()) return Failure("a menu item needs a text");
    items.push_back(t.text);
  }
  s.editExtras().menu = std::move(items);
  return {};
}

Failure opLocate(const Args& a, SubPicture& s) {
  if (a.size() != 1) return Failure("expects one number");
  double n = 0;
  if (Failure e = readNumber(a[0], n)) return e;
  s.editExtras().locate = n;
  return {};
}

// The catalogue's other primitives are kept for queries and saving, not drawn.
Failure opKept(const Args&, SubPicture&) { return {}; }

struct Operation {
  const char* word;
  Handler handler;
};

// The one list of operations: an entry here makes a word known, applicable and part of words(), in
// this order. The search compares entry by entry, so each word should stand once; a second entry
// would not be reached.
const Operation operations[] = {
    {"link", opLink},     {"vis", opVis},       {"det", opDet},       {"drag", opDrag},
    {"pos", opPos},       {"orient", opOrient}, {"scale", opScale},   {"skew", opSkew},
    {"persp", opPersp},   {"colour", opColour}, {"style", opStyle},   {"render", opRender},
    {"font", opFont},     {"window", opWindow}, {"state", opState},   {"tile", opTile},
    {"name", opName},     {"figure", opFigure}, {"circle", opCircle}, {"box", opBox},
    {"text", opText},     {"text2", opText2},   {"image", opImage},   {"image2", opImage2},
    {"spline", opSpline}, {"key", opKey},       {"menu", opMenu},     {"locate", opLocate},
    {"poster", opKept},   {"array", opKept},    {"prism", opKept},    {"pyram", opKept},
    {"basket", opKept},   {"keyin", opKept},
};

const Operation* find(const std::string& word) {
  for (const Operation& op : operations)
    if (word == op.word) return &op;
  return nullptr;
}

} // namespace

bool OperationTable::known(const std::string& word) { return find(word) != nullptr; }

// The handler overwrites the field, and adding to what was there is up to the caller, who passes
// the full arguments. A caller that needs the picture untouched on failure applies to a copy, as
// the Interpreter does.
Failure OperationTable::apply(const std::string& word, const std::vector<Token>& args,
                              SubPicture& target) {
  const Operation* op = find(word);
  if (op == nullptr) return Failure("unknown operation " + Failure::quoted(word));
  return op->handler(args, target);
}

std::vector<std::string> OperationTable::words() {
  std::vector<std::string> all;
  for (const Operation& op : operations) all.emplace_back(op.word);
  return all;
}

std::vector<std::string> OperationTable::fixedWords(const std::string& word) {
  // The words the handlers above accept, from the same tables.
  if (word == "colour") return colours();
  if (word == "style") return styleNames;
  if (word == "render") return renderNames;
  // These words are spelled out again in onOff, opPersp and opWindow, so a change there has to be
  // made here too.
  if (word == "vis" || word == "det" || word == "drag") return {"on", "off"};
  if (word == "persp") return {"nil"};
  if (word == "window") return {"off"};
  // An empty list means the operation has no fixed words, or is not known; it does not tell the
  // two apart.
  return {};
}

const std::vector<std::string>& OperationTable::colours() {
  // Built once, on the first call, and kept to the end of the program, so views of its entries
  // stay valid.
  static const std::vector<std::string> names = {
      "black",    "red",        "green",    "blue",       "pink",     "cyan",
      "yellow",   "white",      "darkred",  "darkgreen",  "darkblue", "darkpink",
      "darkcyan", "darkyellow", "darkgrey", "palegrey",   "palered",  "palegreen",
      "paleblue", "palepink",   "palecyan", "paleyellow", "none"};
  return names;
}

} // namespace kanvo
