#pragma once

#include "core/List.h"
#include "core/ListItems.h"
#include "core/String.h"

#include <string>
#include <vector>

namespace kanvo {

// A list of the program's own kind, turned into a vector of texts so that a test can compare it
// as a whole. The walk only reads: a shared list is not detached by it.

/// The texts of a list's items, in order; \p text gives the text of one item.
template <class T, class F> std::vector<std::string> textsOf(const List<T>& list, F text) {
  std::vector<std::string> texts;
  for (const T& item : kanvo::ListItems(list)) texts.push_back(text(item));
  return texts;
}

/// The lines of a list of strings, in order.
inline std::vector<std::string> textsOf(const List<String>& list) {
  return textsOf(list, [](const String& line) { return std::string(line.text()); });
}

} // namespace kanvo
