#include "platform/engine/model/SessionTrace.h"

#include <algorithm>

namespace kanvo {

std::string SessionTrace::caretLine(std::string_view request,
                                    const std::vector<Failure::Place>& places) {
  // The columns of each byte of the request as its row shows it.
  std::vector<size_t> column(request.size() + 1, 0);
  size_t at = 0;
  for (size_t i = 0; i < request.size(); ++i) {
    column[i] = at;
    const char c = request[i];
    if (c == '\r' && i + 1 < request.size() && request[i + 1] == '\n') continue;
    if (c == '\n')
      at += 3;
    else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++at;
  }
  column[request.size()] = at;
  std::string line;
  for (const Failure::Place& place : places) {
    const size_t from = column[std::min(place.at, request.size())];
    const size_t to = std::max(column[std::min(place.at + place.length, request.size())], from + 1);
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
