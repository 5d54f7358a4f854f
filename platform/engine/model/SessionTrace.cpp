#include "platform/engine/model/SessionTrace.h"

SessionTrace::SessionTrace(Sink sink, Clock clock)
    : sink(std::move(sink)), clock(std::move(clock)) {}

void SessionTrace::responseTaken(std::string_view line) {
  if (line.empty()) {
    drained = true;
    return;
  }
  add(SessionLine::Kind::Response, line);
}

void SessionTrace::requestQueued(std::string_view request) {
  add(SessionLine::Kind::Request, request);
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
  if (sink) sink(SessionLine::Kind::Log, line);
}

void SessionTrace::add(SessionLine::Kind kind, std::string_view text) {
  pass.push_back({kind, passText.size(), text.size()});
  passText.append(text);
}

void SessionTrace::endPass() {
  drained = false;
  if (sink) {
    sink(SessionLine::Kind::Pass, clock ? clock() : std::string());
    const std::string_view text = passText;
    for (const PassLine& line : pass) sink(line.kind, text.substr(line.offset, line.length));
  }
  // clear() keeps both buffers' capacity for the next pass.
  pass.clear();
  passText.clear();
}
