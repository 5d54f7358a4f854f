/*
 * Keeps a set and an ordered vector holding the same names: adding, removing and clearing change
 * both, moving changes the order alone.
 */
#include "platform/engine/model/LinkList.h"

#include <algorithm>

namespace kanvo {

bool LinkList::add(const std::string& name) {
  if (!members.insert(name).second) return false;
  order.push_back(name);
  return true;
}

bool LinkList::remove(const std::string& name) {
  if (members.erase(name) == 0) return false;
  order.erase(std::find(order.begin(), order.end(), name));
  return true;
}

bool LinkList::moveToEnd(const std::string& name) {
  if (!contains(name)) return false;
  const auto it = std::find(order.begin(), order.end(), name);
  // Moving a in [a, b, c] gives [b, c, a]; the others keep their order.
  std::rotate(it, it + 1, order.end());
  return true;
}

void LinkList::clear() {
  order.clear();
  members.clear();
}

} // namespace kanvo
