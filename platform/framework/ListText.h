#pragma once

#include <QString>

#include <functional>

namespace kanvo {

// ListText holds the text rules that list boxes and combo boxes share: the case-insensitive
// order of a sorted box and the case-insensitive prefix search. It keeps no state.
class ListText {
public:
  /// Where \p text goes in a sorted box of \p count lines read through \p lineAt: after every
  /// line that does not sort after it, so equal lines keep the order they were added in.
  [[nodiscard]] static int sortedPosition(int count, const std::function<QString(int)>& lineAt,
                                          const QString& text);
  /// True when \p line begins with \p prefix, ignoring case; never for an empty prefix.
  [[nodiscard]] static bool beginsWith(const QString& line, const QString& prefix);
  /// The first of \p count lines after \p startAfter, wrapping round to the start, that begins
  /// with \p prefix; -1 when none does.
  [[nodiscard]] static int find(int count, const std::function<QString(int)>& lineAt,
                                int startAfter, const QString& prefix);
};

} // namespace kanvo
