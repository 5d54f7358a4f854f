#pragma once

#include "platform/engine/model/SubPicture.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace kanvo {

// Picture is the engine's whole model: the named sub-pictures, root among them, and the
// record of the statements that built it since the last clearing (what Save writes). Links
// between sub-pictures are names, so links may form any graph, cycles included; walking them
// safely is the scene builder's task. The picture draws nothing and parses nothing.
class Picture {
public:
  /// A picture with an empty root.
  Picture();

  /// The sub-picture \p name, made on first use.
  SubPicture& make(const std::string& name);
  /// The sub-picture \p name, or null.
  SubPicture* find(const std::string& name);
  [[nodiscard]] const SubPicture* find(const std::string& name) const;
  /// The root sub-picture.
  [[nodiscard]] const SubPicture& root() const { return *find("root"); }
  /// Removes \p name and every link to it; false for root or an unknown name.
  [[nodiscard]] bool erase(const std::string& name);
  /// Back to an empty root and an empty record.
  void clear();
  /// Every name, root first, then in the order they were made.
  [[nodiscard]] const std::vector<std::string>& names() const { return order; }
  /// The sub-pictures in the order they were made.
  [[nodiscard]] std::vector<const SubPicture*> all() const;
  /// True when \p name is drawn somewhere below root.
  [[nodiscard]] bool reachable(const std::string& name) const;
  /// The sub-pictures that draw something of their own but hang nowhere below root, in the
  /// order they were made.
  [[nodiscard]] std::vector<std::string> unlinkedDrawings() const;
  /// Moves \p name to the end of every link list holding it (drawn last: in front).
  void raise(const std::string& name);

  /// The statements since the last clearing, each without its ";".
  std::vector<std::string> record;

private:
  // The names seen walking the links down from root, up to \p wanted if it is met.
  [[nodiscard]] std::set<std::string> below(const std::string& wanted) const;

  std::vector<std::string> order;
  std::vector<std::unique_ptr<SubPicture>> parts;
  std::unordered_map<std::string, SubPicture*> byName;
};

} // namespace kanvo
