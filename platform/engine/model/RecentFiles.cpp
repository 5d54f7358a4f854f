/*
 * Keeps an ordered list of paths with the newest in front; add and readFileText both hold it free
 * of empty and repeated entries and within capacity.
 */
#include "platform/engine/model/RecentFiles.h"

#include <algorithm>

namespace kanvo {

void RecentFiles::add(const std::string& path) {
  if (path.empty()) return;
  // Dropping the path first keeps it unique: adding b to a, b, c gives b, a, c.
  remove(path);
  kept.insert(kept.begin(), path);
  if (kept.size() > capacity) kept.resize(capacity);
}

void RecentFiles::remove(const std::string& path) { std::erase(kept, path); }

std::string RecentFiles::fileText() const {
  std::string text;
  for (const std::string& path : kept) text += path + "\n";
  return text;
}

void RecentFiles::readFileText(std::string_view text) {
  kept.clear();
  size_t start = 0;
  while (start < text.size() && kept.size() < capacity) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string path(text.substr(start, end - start));
    if (!path.empty() && std::find(kept.begin(), kept.end(), path) == kept.end())
      kept.push_back(path);
    start = end + 1;
  }
}

} // namespace kanvo
