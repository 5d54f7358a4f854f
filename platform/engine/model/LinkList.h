#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace kanvo {

// LinkList holds the names of the sub-pictures drawn inside one sub-picture, each once, in the
// order they are drawn (the last in front). A set beside the ordered names answers "is it
// there?" at once, so adding names costs as much as the names added, however many are held
// already. It knows names only: whether a name stands for a sub-picture is the picture's affair.
class LinkList {
public:
  /// Appends \p name; false (and nothing changes) when it is held already.
  bool add(const std::string& name);
  /// Removes \p name; false when it was not held.
  bool remove(const std::string& name);
  /// Moves \p name to the end, where it is drawn last; false when it is not held.
  bool moveToEnd(const std::string& name);
  [[nodiscard]] bool contains(const std::string& name) const { return members.count(name) > 0; }
  void clear();

  /// The names in drawing order.
  [[nodiscard]] const std::vector<std::string>& names() const { return order; }
  [[nodiscard]] bool empty() const { return order.empty(); }
  [[nodiscard]] size_t size() const { return order.size(); }
  [[nodiscard]] std::vector<std::string>::const_iterator begin() const { return order.begin(); }
  [[nodiscard]] std::vector<std::string>::const_iterator end() const { return order.end(); }

private:
  std::vector<std::string> order;
  std::unordered_set<std::string> members;
};

} // namespace kanvo
