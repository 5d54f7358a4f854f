#include "platform/engine/model/EngineLog.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace kanvo {

EngineLog::EngineLog(std::string path) : file(std::move(path), std::ios::out | std::ios::trunc) {}

const std::string& EngineLog::write(const std::string& text) {
  last = oneLine(text);
  file << last << std::endl;
  return last;
}

std::string EngineLog::oneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

} // namespace kanvo
