/*
 * Keeps unique names in drawing order, with a hash table of their indices beside them. Adding a
 * name appends to the order and fills one free place, while removing or moving one also rewrites
 * the indices that shift. Before the first add and after clear the table has no places, so lookups
 * test for that before they compute a mask from its size.
 */
#include "platform/engine/model/LinkList.h"

#include <algorithm>
#include <functional>

namespace kanvo {

size_t LinkList::home(std::string_view name) const {
  return std::hash<std::string_view>{}(name) & (table.size() - 1);
}

size_t LinkList::placeOf(std::string_view name) const {
  const size_t mask = table.size() - 1;
  size_t at = home(name);
  while (table[at] != none && order[table[at]] != name) at = (at + 1) & mask;
  return at;
}

// Growing at half full keeps free places in the table, which is what ends the loop in placeOf.
// With 16 places eight names fit; the ninth makes 2 * 9 = 18 and doubles the table to 32.
void LinkList::makeRoom() {
  if (2 * (order.size() + 1) <= table.size()) return;
  table.assign(std::max<size_t>(16, 2 * table.size()), none);
  for (size_t i = 0; i < order.size(); ++i) table[placeOf(order[i])] = static_cast<uint32_t>(i);
}

void LinkList::release(size_t at) {
  // Linear probing without markers for removed names: each name after the freed place, up to
  // the next free one, moves into it when its search starts at or before the freed place.
  const size_t mask = table.size() - 1;
  table[at] = none;
  for (size_t next = (at + 1) & mask; table[next] != none; next = (next + 1) & mask) {
    const size_t start = home(order[table[next]]);
    const bool reachable =
        at <= next ? (start <= at || start > next) : (start <= at && start > next);
    if (!reachable) continue;
    table[at] = table[next];
    table[next] = none;
    at = next;
  }
}

bool LinkList::add(const std::string& name) {
  makeRoom();
  const size_t at = placeOf(name);
  if (table[at] != none) return false;
  table[at] = static_cast<uint32_t>(order.size());
  order.push_back(name);
  return true;
}

bool LinkList::contains(const std::string& name) const {
  return !table.empty() && table[placeOf(name)] != none;
}

bool LinkList::remove(const std::string& name) {
  if (table.empty()) return false;
  const size_t at = placeOf(name);
  if (table[at] == none) return false;
  const uint32_t index = table[at];
  // release hashes names through order, so it must run before the erase shifts them.
  release(at);
  order.erase(order.begin() + index);
  for (uint32_t& held : table)
    if (held != none && held > index) --held;
  return true;
}

bool LinkList::moveToEnd(const std::string& name) {
  if (table.empty()) return false;
  const size_t at = placeOf(name);
  if (table[at] == none) return false;
  const uint32_t index = table[at];
  std::rotate(order.begin() + index, order.begin() + index + 1, order.end());
  const auto last = static_cast<uint32_t>(order.size() - 1);
  // Moving b in a, b, c, d gives a, c, d, b: index 1 becomes 3, 2 becomes 1 and 3 becomes 2.
  for (uint32_t& held : table)
    if (held != none && held >= index) held = held == index ? last : held - 1;
  return true;
}

void LinkList::clear() {
  order.clear();
  table.clear();
}

} // namespace kanvo
