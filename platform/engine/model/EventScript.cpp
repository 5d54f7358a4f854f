#include "platform/engine/model/EventScript.h"

#include "platform/engine/model/PointReader.h"

#include <cctype>
#include <charconv>
#include <initializer_list>

namespace kanvo {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Words of a line; a double-quoted word may hold blanks and "#". A "#" that begins a word
// outside quotes starts a comment.
Failure words(std::string_view line, std::vector<std::string>& out) {
  size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') return {};
    std::string word;
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return Failure("unbalanced quote");
      word = std::string(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      while (i < line.size() && !isBlank(line[i])) word += line[i++];
    }
    out.push_back(std::move(word));
  }
  return {};
}

bool isIndex(const std::string& word) {
  int value = 0;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  return result.ec == std::errc() && result.ptr == word.data() + word.size() && value >= 0;
}

// "type" takes the rest of the line as it stands (after one blank); "\n" is a line break and
// "\\" one backslash, so that any text can be typed; any other backslash is itself.
std::string typedText(std::string_view rest) {
  std::string out;
  for (size_t i = 0; i < rest.size(); ++i) {
    const char next = i + 1 < rest.size() ? rest[i + 1] : '\0';
    if (rest[i] == '\\' && (next == 'n' || next == '\\')) {
      out += next == 'n' ? '\n' : '\\';
      ++i;
    } else if (rest[i] != '\r') {
      out += rest[i];
    }
  }
  return out;
}

size_t characters(const std::string& text) {
  size_t n = 0;
  for (char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

using Args = std::vector<std::string>;
using Check = Failure (*)(const Args&);
using Operation = Failure (EventActions::*)(const CanvasEvent&);

Failure entryNumber(const Args& args) {
  if (isIndex(args[0])) return {};
  return Failure(Failure::quoted(args[0]) + " is not an entry number");
}

Failure point(const std::string& word) {
  if (PointReader::point(word)) return {};
  return Failure(Failure::quoted(word) + " is not a point");
}

Failure optionalPoint(const Args& args) { return args.size() == 2 ? point(args[1]) : Failure(); }
Failure secondPoint(const Args& args) { return point(args[1]); }

Failure oneCharacter(const Args& args) {
  if (characters(args[0]) == 1) return {};
  return Failure("a key is one character");
}

// True when \p file ends in \p extension (written in lower case), in any case, after a name.
bool hasExtension(const std::string& file, std::string_view extension) {
  if (file.size() <= extension.size()) return false;
  const size_t start = file.size() - extension.size();
  for (size_t i = 0; i < extension.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(file[start + i])) != extension[i]) return false;
  return true;
}

Failure pngFile(const Args& args) {
  if (hasExtension(args[0], ".png")) return {};
  return Failure("a snapshot is a .png file");
}

Failure pathsOrCancel(const Args& args) {
  if (args[0] != "cancel" || args.size() == 1) return {};
  return Failure("'answer cancel' takes nothing more");
}

Failure oneOf(const Args& args, std::initializer_list<const char*> words, const char* what) {
  for (const char* word : words)
    if (args[0] == word) return {};
  return Failure(Failure::quoted(args[0]) + " is not " + what);
}

Failure zoomStep(const Args& args) {
  return oneOf(args, {"in", "out", "reset"}, "in, out or reset");
}

Failure historyStep(const Args& args) {
  return oneOf(args, {"previous", "next"}, "previous or next");
}

// "script open FILE" and "script save FILE" name a file, "script run" nothing more.
Failure scriptStep(const Args& args) {
  if (Failure wrong = oneOf(args, {"open", "run", "save"}, "open, run or save")) return wrong;
  if ((args[0] == "run") != (args.size() == 1))
    return Failure(args[0] == "run" ? "'script run' takes nothing more"
                                    : "'script " + args[0] + "' names one file");
  return {};
}

/// \c most: the largest number of arguments; \c anyNumber for no bound, \c restOfLine for a
/// verb that takes the rest of its line as one text.
constexpr int anyNumber = -1, restOfLine = -2;

struct Verb {
  const char* name;
  int least;
  int most;
  Check check; ///< what the arguments must be beyond their number; none when nullptr
  Operation perform;
};

// Every line of a canvas event file: its verb, its arguments and the operation that acts it
// out. The parser checks a line against its row and the player performs it by the same row.
const Verb verbs[] = {
    {"manager", 0, 0, nullptr, &EventActions::openManager},
    {"select", 1, 1, entryNumber, &EventActions::selectApplication},
    {"type", 0, restOfLine, nullptr, &EventActions::typeRequest},
    {"apply", 0, 0, nullptr, &EventActions::pressApply},
    {"clear", 0, 0, nullptr, &EventActions::pressClear},
    {"help", 0, 0, nullptr, &EventActions::pressHelp},
    {"available", 1, 1, entryNumber, &EventActions::chooseAvailable},
    {"result", 1, 1, entryNumber, &EventActions::chooseResult},
    {"subpic", 1, 1, nullptr, &EventActions::chooseSubpicture},
    {"show", 0, 0, nullptr, &EventActions::pressShow},
    {"delete", 0, 0, nullptr, &EventActions::pressDelete},
    {"loadimages", 0, 0, nullptr, &EventActions::pressLoadImages},
    {"click", 1, 2, optionalPoint, &EventActions::click},
    {"drag", 2, 2, secondPoint, &EventActions::drag},
    {"key", 1, 1, oneCharacter, &EventActions::key},
    {"menu", 1, 1, nullptr, &EventActions::menu},
    {"respond", 1, anyNumber, nullptr, &EventActions::respond},
    {"answer", 1, anyNumber, pathsOrCancel, &EventActions::answer},
    {"snapshot", 1, 1, pngFile, &EventActions::snapshot},
    {"close", 0, 0, nullptr, &EventActions::close},
    // Which forms a picture is exported in is the exporter's to say, when it writes.
    {"export", 1, 1, nullptr, &EventActions::exportPicture},
    {"zoom", 1, 1, zoomStep, &EventActions::zoom},
    {"history", 1, 1, historyStep, &EventActions::history},
    {"record", 1, 1, nullptr, &EventActions::record},
    {"complete", 0, 0, nullptr, &EventActions::complete},
    {"reload", 0, 0, nullptr, &EventActions::reload},
    // A request is typed as it stands; "console save FILE" is the player's to tell apart.
    {"console", 0, restOfLine, nullptr, &EventActions::console},
    {"script", 1, 2, scriptStep, &EventActions::script},
};

const Verb* findVerb(const std::string& name) {
  for (const Verb& v : verbs)
    if (name == v.name) return &v;
  return nullptr;
}

Failure checkArguments(const Verb& verb, const Args& args) {
  const int count = static_cast<int>(args.size());
  if (count < verb.least || (verb.most != anyNumber && count > verb.most))
    return Failure("wrong number of arguments for '" + std::string(verb.name) + "'");
  return verb.check == nullptr ? Failure() : verb.check(args);
}

} // namespace

Failure EventScript::parse(std::string_view content, std::vector<CanvasEvent>& events) {
  events.clear();
  int number = 0;
  size_t start = 0;
  while (start <= content.size()) {
    const size_t end = content.find('\n', start);
    const std::string_view line =
        content.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? content.size() + 1 : end + 1;
    ++number;
    auto fail = [&](const std::string& what) {
      return Failure("line " + std::to_string(number) + ": " + what);
    };
    CanvasEvent event;
    event.line = number;
    // A verb that takes the rest of its line takes it as it stands: quotes and "#" are text.
    size_t verbStart = 0;
    while (verbStart < line.size() && isBlank(line[verbStart])) ++verbStart;
    size_t verbEnd = verbStart;
    while (verbEnd < line.size() && !isBlank(line[verbEnd])) ++verbEnd;
    const Verb* verb = findVerb(std::string(line.substr(verbStart, verbEnd - verbStart)));
    if (verb != nullptr && verb->most == restOfLine) {
      std::string_view rest = line.substr(verbEnd);
      if (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
      event.verb = verb->name;
      event.text = typedText(rest);
      if (event.text.size() > EventScript::longestText)
        return fail("the text is longer than 1 MiB, the most a line may type");
      events.push_back(std::move(event));
      continue;
    }
    std::vector<std::string> parts;
    if (Failure wrong = words(line, parts)) return fail(wrong.what());
    if (parts.empty()) continue;
    event.verb = parts[0];
    verb = findVerb(event.verb);
    if (verb == nullptr) return fail("unknown event " + Failure::quoted(event.verb));
    event.args.assign(parts.begin() + 1, parts.end());
    if (Failure wrong = checkArguments(*verb, event.args)) return fail(wrong.what());
    events.push_back(std::move(event));
  }
  return {};
}

Failure EventActions::perform(const CanvasEvent& event) {
  const Verb* verb = findVerb(event.verb);
  if (verb == nullptr) return Failure("unknown event " + Failure::quoted(event.verb));
  return (this->*verb->perform)(event);
}

std::string EventScript::typeLine(std::string_view text, std::string_view verb) {
  std::string line = std::string(verb) + " ";
  line.reserve(line.size() + text.size());
  for (char c : text) {
    if (c == '\n')
      line += "\\n";
    else if (c == '\\')
      line += "\\\\";
    else if (c != '\r')
      line += c;
  }
  return line;
}

} // namespace kanvo
