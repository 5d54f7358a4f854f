/*
 * Stores each sub-picture once, owned by parts, with its name in order and a plain pointer in
 * byName for lookup. Making, erasing and clearing change the three together, so names, owned
 * objects and pointers stay in step. Questions about what hangs below root go through one walk
 * over the links, which resolves each linked name by lookup.
 */
#include "platform/engine/model/Picture.h"

#include <algorithm>
#include <set>

namespace kanvo {

Picture::Picture() { clear(); }

SubPicture& Picture::make(const std::string& name) {
  if (SubPicture* existing = find(name)) return *existing;
  parts.push_back(std::make_unique<SubPicture>(name));
  order.push_back(name);
  // The pointer stays valid when parts grows, because the vector moves the unique_ptrs and not the
  // sub-pictures they own.
  byName[name] = parts.back().get();
  return *parts.back();
}

SubPicture* Picture::find(const std::string& name) {
  const auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

const SubPicture* Picture::find(const std::string& name) const {
  const auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

bool Picture::erase(const std::string& name) {
  if (name == "root" || find(name) == nullptr) return false;
  byName.erase(name);
  std::erase_if(parts, [&](const auto& part) { return part->name == name; });
  std::erase(order, name);
  for (const auto& part : parts) part->links.remove(name);
  return true;
}

void Picture::clear() {
  parts.clear();
  order.clear();
  byName.clear();
  record.clear();
  // byName must already be empty here, or make would find the old root and return a pointer to a
  // destroyed object.
  make("root");
}

std::vector<const SubPicture*> Picture::all() const {
  std::vector<const SubPicture*> out;
  for (const auto& part : parts) out.push_back(part.get());
  return out;
}

bool Picture::reachable(const std::string& name) const { return below(name).count(name) > 0; }

std::set<std::string> Picture::below(const std::string& wanted) const {
  // Iterative, with a visited set: links may form cycles. The walk ends early once \p wanted
  // is seen.
  std::set<std::string> seen;
  std::vector<std::string> open = {"root"};
  while (!open.empty()) {
    const std::string current = open.back();
    open.pop_back();
    // A name linked from two parents, or from its own descendants, is expanded once; this is what
    // ends a cycle.
    if (!seen.insert(current).second) continue;
    // Tested after the insert, so that reachable finds the name in the returned set.
    if (current == wanted) break;
    if (const SubPicture* s = find(current))
      for (const std::string& child : s->links) open.push_back(child);
  }
  return seen;
}

std::vector<std::string> Picture::unlinkedDrawings() const {
  const std::set<std::string> linked = below("");
  std::vector<std::string> out;
  for (const std::string& name : order)
    if (linked.count(name) == 0 && find(name)->drawsSomething()) out.push_back(name);
  return out;
}

void Picture::raise(const std::string& name) {
  for (const auto& part : parts) part->links.moveToEnd(name);
}

} // namespace kanvo
