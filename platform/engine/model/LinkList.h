#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kanvo {

// LinkList holds the names of the sub-pictures drawn inside one sub-picture, each once, in the
// order they are drawn (the last in front). Each name is kept once, in drawing order; beside
// them a table of their places, looked up by the name's hash, answers "is it there?" at once,
// so adding names costs as much as the names added, however many are held already, and a name
// costs a few bytes of table beyond its own string. It knows names only: whether a name stands
// for a sub-picture is the picture's affair.
class LinkList {
public:
  /// Appends \p name; false (and nothing changes) when it is held already.
  bool add(const std::string& name);
  /// Removes \p name; false when it was not held.
  bool remove(const std::string& name);
  /// Moves \p name to the end, where it is drawn last; false when it is not held.
  bool moveToEnd(const std::string& name);
  [[nodiscard]] bool contains(const std::string& name) const;
  void clear();

  /// The names in drawing order.
  [[nodiscard]] const std::vector<std::string>& names() const { return order; }
  [[nodiscard]] bool empty() const { return order.empty(); }
  [[nodiscard]] size_t size() const { return order.size(); }
  [[nodiscard]] std::vector<std::string>::const_iterator begin() const { return order.begin(); }
  [[nodiscard]] std::vector<std::string>::const_iterator end() const { return order.end(); }

private:
  static constexpr uint32_t none = UINT32_MAX; ///< a free place in the table
  /// The place in the table holding \p name, or the free place where it would go.
  [[nodiscard]] size_t placeOf(std::string_view name) const;
  /// Where the search for \p name starts.
  [[nodiscard]] size_t home(std::string_view name) const;
  /// A table at most half full once one more name is added.
  void makeRoom();
  /// Frees place \p at, moving up the names whose search passed over it.
  void release(size_t at);

  std::vector<std::string> order;
  /// Indices into order, open addressed with linear probing; its size is a power of two.
  std::vector<uint32_t> table;
};

} // namespace kanvo
