#include "platform/engine/model/OperationTable.h"

#include "platform/engine/model/PointReader.h"

#include <algorithm>
#include <cmath>

namespace {

using Args = std::vector<Token>;
using Handler = std::string (*)(const Args&, SubPicture&);

const std::vector<std::string> styleNames = {"none",    "solid", "dot",   "dash",
                                             "dotdash", "point", "cross", "diamond"};
const std::vector<std::string> renderNames = {"none", "solid", "cross", "vert", "horiz"};

bool contains(const std::vector<std::string>& names, const std::string& word) {
  return std::find(names.begin(), names.end(), word) != names.end();
}

std::string one(const Args& args, std::string& out) {
  if (args.size() != 1) return "expects one argument";
  out = args[0].text;
  return "";
}

std::string onOff(const Args& args, bool& out) {
  std::string word;
  if (std::string e = one(args, word); !e.empty()) return e;
  if (word != "on" && word != "off") return "expects on or off";
  out = word == "on";
  return "";
}

std::string readPoint(const Token& token, PointArg& out, int maxDimensions) {
  const auto p = token.kind == Token::Kind::Word ? PointReader::point(token.text) : std::nullopt;
  if (!p) return "'" + token.text + "' is not a point";
  if (p->dimensions > maxDimensions) return "'" + token.text + "' has too many coordinates";
  out = *p;
  return "";
}

std::string readNumber(const Token& token, double& out) {
  const auto n = token.kind == Token::Kind::Word ? PointReader::number(token.text) : std::nullopt;
  if (!n) return "'" + token.text + "' is not a number";
  out = *n;
  return "";
}

std::string onePoint(const Args& args, PointArg& out, int maxDimensions) {
  if (args.size() != 1) return "expects one point";
  return readPoint(args[0], out, maxDimensions);
}

// A point given as one number means the same value on both axes ("scale 5", "box 10").
PointArg bothAxes(PointArg p) {
  if (p.dimensions == 1) p.y = p.x;
  return p;
}

std::string words(const Args& args, std::string& out) {
  if (args.empty()) return "expects a word";
  out.clear();
  for (const Token& t : args) out += (out.empty() ? "" : " ") + t.text;
  return "";
}

std::string named(const Args& args, const std::vector<std::string>& names, std::string& out) {
  std::string word;
  if (std::string e = one(args, word); !e.empty()) return e;
  if (!contains(names, word)) return "unknown name '" + word + "'";
  out = word;
  return "";
}

std::string opLink(const Args& args, SubPicture& s) {
  for (const Token& t : args)
    if (t.kind != Token::Kind::Word) return "links are sub-picture names";
  // One link to a sub-picture is enough: a name given twice is linked once.
  s.links.clear();
  for (const Token& t : args) s.links.add(t.text);
  return "";
}

std::string opVis(const Args& a, SubPicture& s) { return onOff(a, s.visible); }
std::string opDet(const Args& a, SubPicture& s) { return onOff(a, s.detectable); }
std::string opDrag(const Args& a, SubPicture& s) { return onOff(a, s.draggable); }

std::string opPos(const Args& a, SubPicture& s) {
  PointArg p;
  if (std::string e = onePoint(a, p, 2); !e.empty()) return e;
  s.posX = p.x;
  s.posY = p.y;
  return "";
}

std::string opOrient(const Args& a, SubPicture& s) {
  if (a.empty() || a.size() > 2) return "expects a direction and at most one word";
  PointArg p;
  if (std::string e = readPoint(a[0], p, 2); !e.empty()) return e;
  const double length = std::hypot(p.x, p.y);
  if (length == 0) return "a direction cannot be zero";
  s.orientX = p.x / length;
  s.orientY = p.y / length;
  return "";
}

std::string opScale(const Args& a, SubPicture& s) {
  PointArg p;
  if (std::string e = onePoint(a, p, 2); !e.empty()) return e;
  p = bothAxes(p);
  // A zero factor would collapse the sub-picture and leave no way to find it on the canvas.
  if (p.x == 0 || p.y == 0) return "a scale factor cannot be zero";
  s.scaleX = p.x;
  s.scaleY = p.y;
  return "";
}

std::string opSkew(const Args& a, SubPicture& s) {
  if (a.empty() || a.size() > 2) return "expects one or two numbers";
  double x = 0, y = 0;
  if (std::string e = readNumber(a[0], x); !e.empty()) return e;
  if (a.size() == 2)
    if (std::string e = readNumber(a[1], y); !e.empty()) return e;
  s.skewX = x;
  s.skewY = y;
  return "";
}

std::string opPersp(const Args& a, SubPicture& s) {
  if (a.size() == 1 && a[0].text == "nil") {
    s.perspective = false;
    return "";
  }
  if (a.empty() || a.size() > 2) return "expects an eye distance and a focal factor, or nil";
  double eye = 0, focal = 1;
  if (std::string e = readNumber(a[0], eye); !e.empty()) return e;
  if (a.size() == 2)
    if (std::string e = readNumber(a[1], focal); !e.empty()) return e;
  if (eye <= 0) return "the eye distance must be positive";
  s.perspective = true;
  s.eyeDistance = eye;
  s.focalFactor = focal;
  return "";
}

std::string opColour(const Args& a, SubPicture& s) {
  return named(a, OperationTable::colours(), s.colour);
}
std::string opStyle(const Args& a, SubPicture& s) { return named(a, styleNames, s.style); }
std::string opRender(const Args& a, SubPicture& s) { return named(a, renderNames, s.render); }
std::string opFont(const Args& a, SubPicture& s) { return words(a, s.font); }

std::string opWindow(const Args& a, SubPicture& s) {
  if (a.size() == 1 && a[0].text == "off") {
    s.windowed = false;
    return "";
  }
  PointArg p;
  if (std::string e = onePoint(a, p, 2); !e.empty()) return e;
  p = bothAxes(p);
  if (p.x <= 0 || p.y <= 0) return "a window needs a positive half-size";
  s.windowed = true;
  s.windowX = p.x;
  s.windowY = p.y;
  return "";
}

std::string opState(const Args& a, SubPicture& s) { return words(a, s.state); }
std::string opName(const Args& a, SubPicture& s) { return words(a, s.label); }

std::string opTile(const Args& a, SubPicture& s) {
  std::string kept;
  if (std::string e = words(a, kept); !e.empty()) return e;
  // A leading number is the spacing of the fill pattern; other words are only kept.
  const auto spacing =
      a[0].kind == Token::Kind::Word ? PointReader::number(a[0].text) : std::nullopt;
  s.tileSpacing = spacing && *spacing > 0 ? *spacing : 0;
  return "";
}

// Figure arguments are points; a "/" ends a run, standing alone or glued to a point.
std::string opFigure(const Args& a, SubPicture& s) {
  if (a.empty()) return "expects points";
  std::vector<std::vector<PointArg>> runs(1);
  for (const Token& t : a) {
    if (t.kind != Token::Kind::Word) return "'" + t.text + "' is not a point";
    size_t start = 0;
    while (start <= t.text.size()) {
      const size_t slash = t.text.find('/', start);
      const std::string piece =
          t.text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      if (!piece.empty()) {
        const auto p = PointReader::point(piece);
        if (!p) return "'" + piece + "' is not a point";
        runs.back().push_back(*p);
      }
      if (slash == std::string::npos) break;
      if (!runs.back().empty()) runs.emplace_back();
      start = slash + 1;
    }
  }
  if (runs.back().empty()) runs.pop_back();
  s.figure = std::move(runs);
  return "";
}

std::string opCircle(const Args& a, SubPicture& s) {
  PointArg p;
  if (std::string e = onePoint(a, p, 2); !e.empty()) return e;
  p = bothAxes(p);
  if (p.x < 0 || p.y < 0) return "a radius cannot be negative";
  s.circle = p;
  return "";
}

std::string opBox(const Args& a, SubPicture& s) {
  PointArg p;
  if (std::string e = onePoint(a, p, 2); !e.empty()) return e;
  p = bothAxes(p);
  if (p.x < 0 || p.y < 0) return "a half-size cannot be negative";
  s.box = p;
  return "";
}

std::string textOf(const Args& a, std::optional<std::string>& out) {
  std::string joined;
  if (std::string e = words(a, joined); !e.empty()) return "expects a quoted text";
  out = joined;
  return "";
}

std::string opText(const Args& a, SubPicture& s) { return textOf(a, s.text); }
std::string opText2(const Args& a, SubPicture& s) { return textOf(a, s.text2); }

std::string imageOf(const Args& a, std::optional<std::string>& out) {
  std::string name;
  if (one(a, name) != "" || name.empty()) return "expects one quoted image name";
  out = name;
  return "";
}

std::string opImage(const Args& a, SubPicture& s) { return imageOf(a, s.image); }
std::string opImage2(const Args& a, SubPicture& s) { return imageOf(a, s.image2); }

std::string opSpline(const Args& a, SubPicture& s) {
  if (a.size() != 3) return "expects a half-width and two tangents";
  SplineShape shape;
  if (std::string e = readNumber(a[0], shape.halfWidth); !e.empty()) return e;
  if (std::string e = readPoint(a[1], shape.start, 3); !e.empty()) return e;
  if (std::string e = readPoint(a[2], shape.end, 3); !e.empty()) return e;
  s.spline = shape;
  return "";
}

std::string opKey(const Args& a, SubPicture& s) {
  std::string keys;
  for (const Token& t : a) keys += t.text;
  if (keys.empty()) return "expects the key characters";
  s.keys = keys;
  return "";
}

std::string opMenu(const Args& a, SubPicture& s) {
  if (a.empty()) return "expects item texts";
  std::vector<std::string> items;
  for (const Token& t : a) {
    if (t.text.empty()) return "a menu item needs a text";
    items.push_back(t.text);
  }
  s.menu = std::move(items);
  return "";
}

std::string opLocate(const Args& a, SubPicture& s) {
  if (a.size() != 1) return "expects one number";
  double n = 0;
  if (std::string e = readNumber(a[0], n); !e.empty()) return e;
  s.locate = n;
  return "";
}

// The catalogue's other primitives are kept for queries and saving, not drawn.
std::string opKept(const Args&, SubPicture&) { return ""; }

struct Operation {
  const char* word;
  Handler handler;
};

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

std::string OperationTable::apply(const std::string& word, const std::vector<Token>& args,
                                  SubPicture& target) {
  const Operation* op = find(word);
  if (op == nullptr) return "unknown operation '" + word + "'";
  return op->handler(args, target);
}

const std::vector<std::string>& OperationTable::colours() {
  static const std::vector<std::string> names = {
      "black",    "red",        "green",    "blue",       "pink",     "cyan",
      "yellow",   "white",      "darkred",  "darkgreen",  "darkblue", "darkpink",
      "darkcyan", "darkyellow", "darkgrey", "palegrey",   "palered",  "palegreen",
      "paleblue", "palepink",   "palecyan", "paleyellow", "none"};
  return names;
}
