// Fuzzes the canvas event file parser: any bytes parse without harm, events keep their line
// order, a stop names the line after the last event taken, and every event has a verb.
#include "platform/engine/model/EventScript.h"

#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace kanvo;

namespace {

int lineCount(std::string_view content) {
  int lines = 1;
  for (char c : content) lines += c == '\n';
  return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  std::vector<CanvasEvent> events;
  const Failure stop = EventScript::parse(content, events);
  const int lines = lineCount(content);
  int previous = 0;
  for (const CanvasEvent& event : events) {
    fuzzCheck(event.line > previous && event.line <= lines, "line numbers");
    fuzzCheck(!event.verb.empty(), "an event without a verb");
    previous = event.line;
  }
  if (!stop) return 0;
  fuzzCheck(stop.what().rfind("line ", 0) == 0, "a stop that names no line");
  const int stopped = std::atoi(stop.what().c_str() + 5);
  fuzzCheck(stopped > previous && stopped <= lines, "the stop's line number");
  return 0;
}
