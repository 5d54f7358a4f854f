#include "platform/engine/model/SessionTrace.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace kanvo {

namespace {

// The code point of the UTF-8 sequence starting at \p i of \p text, and its length in bytes; a
// byte that starts no sequence counts as one character of its own.
char32_t codePointAt(std::string_view text, size_t i, size_t& length) {
  const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char first = byte(i);
  length = first < 0x80           ? 1
           : (first >> 5) == 0x6  ? 2
           : (first >> 4) == 0xE  ? 3
           : (first >> 3) == 0x1E ? 4
                                  : 1;
  if (length == 1 || i + length > text.size()) {
    length = 1;
    return first;
  }
  char32_t code = first & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      length = 1;
      return first;
    }
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  return code;
}

bool within(char32_t code, std::initializer_list<std::pair<char32_t, char32_t>> ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [code](const auto& range) {
    return code >= range.first && code <= range.second;
  });
}

// How many columns of a fixed-width row a character takes: none for a combining mark, which
// stands on the character before it; two for the wide characters of East Asian scripts and
// the pictographs; one for the rest.
size_t columnsOf(char32_t code) {
  if (within(code, {{0x0300, 0x036F},
                    {0x0483, 0x0489},
                    {0x0591, 0x05BD},
                    {0x0610, 0x061A},
                    {0x064B, 0x065F},
                    {0x0E31, 0x0E31},
                    {0x0E34, 0x0E3A},
                    {0x1AB0, 0x1AFF},
                    {0x1DC0, 0x1DFF},
                    {0x200B, 0x200F},
                    {0x20D0, 0x20FF},
                    {0xFE00, 0xFE0F},
                    {0xFE20, 0xFE2F}}))
    return 0;
  if (within(code, {{0x1100, 0x115F},
                    {0x2E80, 0x303E},
                    {0x3041, 0x33FF},
                    {0x3400, 0x4DBF},
                    {0x4E00, 0x9FFF},
                    {0xA000, 0xA4CF},
                    {0xAC00, 0xD7A3},
                    {0xF900, 0xFAFF},
                    {0xFE30, 0xFE4F},
                    {0xFF00, 0xFF60},
                    {0xFFE0, 0xFFE6},
                    {0x1F300, 0x1F64F},
                    {0x1F900, 0x1F9FF},
                    {0x20000, 0x3FFFD}}))
    return 2;
  return 1;
}

} // namespace

std::string SessionTrace::caretLine(std::string_view request,
                                    const std::vector<Failure::Place>& places) {
  // The columns of each byte of the request as its row shows it, and what stands under each
  // column when no caret does: a tab under a tab, so that both rows reach the same tab stop.
  std::vector<size_t> column(request.size() + 1, 0);
  std::string blank;
  size_t at = 0;
  for (size_t i = 0; i < request.size();) {
    column[i] = at;
    const char c = request[i];
    if (c == '\r' && i + 1 < request.size() && request[i + 1] == '\n') {
      ++i;
      continue;
    }
    size_t length = 1;
    const size_t width = c == '\n' ? 3 : c == '\t' ? 1 : columnsOf(codePointAt(request, i, length));
    for (size_t k = 1; k < length; ++k) column[i + k] = at;
    blank.append(width, c == '\t' ? '\t' : ' ');
    at += width;
    i += length;
  }
  column[request.size()] = at;
  std::string line;
  for (const Failure::Place& place : places) {
    const size_t from = column[std::min(place.at, request.size())];
    const size_t to = std::max(column[std::min(place.at + place.length, request.size())], from + 1);
    if (line.size() < from) line += blank.substr(line.size(), from - line.size());
    if (line.size() < from) line.append(from - line.size(), ' ');
    if (line.size() < to) line.append(to - line.size(), '^');
  }
  return line;
}

void SessionTrace::responseTaken(std::string_view line) {
  if (line.empty()) {
    drained = true;
    return;
  }
  add(SessionLine::Kind::Response, line);
}

void SessionTrace::requestQueued() {
  ++requests;
  // Requests queued in a row share one entry, whose length counts them.
  if (!pass.empty() && pass.back().kind == SessionLine::Kind::Request) {
    ++pass.back().length;
    return;
  }
  pass.push_back({SessionLine::Kind::Request, 0, 1});
}

void SessionTrace::resultTaken(std::string_view line, bool answer) {
  if (!line.empty()) {
    if (!answer) add(SessionLine::Kind::Result, line);
    return;
  }
  // Inside a hook call the call itself is the pass; outside one an empty result queue after an
  // empty response queue ends the client's dispatch.
  if (hookDepth == 0 && drained) endPass();
}

void SessionTrace::hookStarted() {
  if (hookDepth++ == 0) drained = false;
}

void SessionTrace::hookEnded() {
  if (hookDepth == 0) return;
  if (--hookDepth == 0) endPass();
}

void SessionTrace::logged(const std::string& line) {
  // A line logged while a pass runs (a method's error) belongs to that pass: it is written
  // under the pass's header, in its place among the pass's lines.
  if (hookDepth > 0 || !pass.empty()) {
    add(SessionLine::Kind::Log, line);
    return;
  }
  engine.traceLine(SessionLine::Kind::Log, line);
}

void SessionTrace::add(SessionLine::Kind kind, std::string_view text) {
  // An offset stays right when the buffer grows and moves, where a pointer would not.
  pass.push_back({kind, passText.size(), text.size()});
  passText.append(text);
}

void SessionTrace::endPass() {
  drained = false;
  engine.traceLine(SessionLine::Kind::Pass, engine.traceTime());
  const std::string_view text = passText;
  size_t request = 0;
  for (const PassLine& line : pass) {
    if (line.kind != SessionLine::Kind::Request) {
      engine.traceLine(line.kind, text.substr(line.offset, line.length));
      continue;
    }
    for (size_t i = 0; i < line.length; ++i, ++request) {
      const std::string_view asked = engine.passRequest(request);
      engine.traceLine(line.kind, asked);
      const std::vector<Failure::Place> places = engine.passRequestErrors(request);
      if (!places.empty()) engine.traceLine(SessionLine::Kind::Caret, caretLine(asked, places));
    }
  }
  engine.passWritten();
  // clear() keeps both buffers' capacity for the next pass.
  pass.clear();
  passText.clear();
  requests = 0;
}

} // namespace kanvo
