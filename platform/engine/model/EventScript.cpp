#include "platform/engine/model/EventScript.h"

#include "platform/engine/model/PointReader.h"

#include <charconv>

namespace {

struct Verb {
  const char* name;
  int least;
  int most; ///< -1: no upper bound
};

const Verb verbs[] = {
    {"manager", 0, 0}, {"select", 1, 1},     {"type", 0, -1},   {"apply", 0, 0},    {"clear", 0, 0},
    {"help", 0, 0},    {"available", 1, 1},  {"result", 1, 1},  {"subpic", 1, 1},   {"show", 0, 0},
    {"delete", 0, 0},  {"loadimages", 0, 0}, {"click", 1, 2},   {"drag", 2, 2},     {"key", 1, 1},
    {"menu", 1, 1},    {"respond", 1, -1},   {"answer", 1, -1}, {"snapshot", 1, 1}, {"close", 0, 0},
};

const Verb* findVerb(const std::string& name) {
  for (const Verb& v : verbs)
    if (name == v.name) return &v;
  return nullptr;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Words of a line; a double-quoted word may hold blanks and "#". A "#" that begins a word
// outside quotes starts a comment.
bool words(std::string_view line, std::vector<std::string>& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') return true;
    std::string word;
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        error = "unbalanced quote";
        return false;
      }
      word = std::string(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      while (i < line.size() && !isBlank(line[i])) word += line[i++];
    }
    out.push_back(std::move(word));
  }
  return true;
}

bool isIndex(const std::string& word) {
  int value = 0;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  return result.ec == std::errc() && result.ptr == word.data() + word.size() && value >= 0;
}

// "type" takes the rest of the line as it stands (after one blank); "\n" is a line break.
std::string typedText(std::string_view rest) {
  std::string out;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '\\' && i + 1 < rest.size() && rest[i + 1] == 'n') {
      out += '\n';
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

std::string checkArguments(const CanvasEvent& e) {
  const std::string& v = e.verb;
  if ((v == "select" || v == "available" || v == "result") && !isIndex(e.args[0]))
    return "'" + e.args[0] + "' is not an entry number";
  if (v == "click" && e.args.size() == 2 && !PointReader::point(e.args[1]))
    return "'" + e.args[1] + "' is not a point";
  if (v == "drag" && !PointReader::point(e.args[1])) return "'" + e.args[1] + "' is not a point";
  if (v == "key" && characters(e.args[0]) != 1) return "a key is one character";
  if (v == "snapshot" && (e.args[0].size() < 5 || e.args[0].substr(e.args[0].size() - 4) != ".png"))
    return "a snapshot is a .png file";
  if (v == "answer" && e.args[0] == "cancel" && e.args.size() > 1)
    return "'answer cancel' takes nothing more";
  return "";
}

} // namespace

EventScript EventScript::parse(std::string_view content) {
  EventScript script;
  int number = 0;
  size_t start = 0;
  while (start <= content.size()) {
    const size_t end = content.find('\n', start);
    const std::string_view line =
        content.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? content.size() + 1 : end + 1;
    ++number;
    auto fail = [&](const std::string& what) {
      script.error = "line " + std::to_string(number) + ": " + what;
    };
    CanvasEvent event;
    event.line = number;
    std::string error;
    std::vector<std::string> parts;
    if (!words(line, parts, error)) {
      fail(error);
      return script;
    }
    if (parts.empty()) continue;
    event.verb = parts[0];
    const Verb* verb = findVerb(event.verb);
    if (verb == nullptr) {
      fail("unknown event '" + event.verb + "'");
      return script;
    }
    if (event.verb == "type") {
      const size_t at = line.find("type");
      std::string_view rest = line.substr(at + 4);
      if (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
      event.text = typedText(rest);
      script.events.push_back(std::move(event));
      continue;
    }
    event.args.assign(parts.begin() + 1, parts.end());
    const int count = static_cast<int>(event.args.size());
    if (count < verb->least || (verb->most >= 0 && count > verb->most)) {
      fail("wrong number of arguments for '" + event.verb + "'");
      return script;
    }
    if (std::string what = checkArguments(event); !what.empty()) {
      fail(what);
      return script;
    }
    script.events.push_back(std::move(event));
  }
  return script;
}
