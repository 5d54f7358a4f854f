#pragma once

#include <QString>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace kanvo {

// ListText holds the text rules that list boxes and combo boxes share: the case-insensitive
// order of a sorted box and the case-insensitive prefix search. It keeps no state; the lines
// are read through \p lineAt (a callable giving the QString of line i), so a box hands over
// no copy of its lines.
class ListText {
public:
  /// Where \p text goes in a sorted box of \p count lines read through \p lineAt: after every
  /// line that does not sort after it, so equal lines keep the order they were added in.
  template <typename LineAt>
  [[nodiscard]] static int sortedPosition(int count, const LineAt& lineAt, const QString& text) {
    const auto after =
        std::partition_point(LineNumber{0}, LineNumber{std::max(count, 0)}, [&](int index) {
          return QString::compare(lineAt(index), text, Qt::CaseInsensitive) <= 0;
        });
    return *after;
  }
  /// True when \p line begins with \p prefix, ignoring case; never for an empty prefix.
  [[nodiscard]] static bool beginsWith(const QString& line, const QString& prefix);
  /// The first of \p count lines after \p startAfter, wrapping round to the start, that begins
  /// with \p prefix; -1 when none does.
  template <typename LineAt>
  [[nodiscard]] static int find(int count, const LineAt& lineAt, int startAfter,
                                const QString& prefix) {
    if (count <= 0 || prefix.isEmpty()) return -1;
    const int first = startAfter < 0 || startAfter >= count ? 0 : startAfter + 1;
    for (int step = 0; step < count; ++step) {
      const int index = (first + step) % count;
      if (beginsWith(lineAt(index), prefix)) return index;
    }
    return -1;
  }

private:
  // A line number as the standard algorithms walk it. The standard library's iota range would
  // do, but clang 14 cannot compile it with the GNU library of this release.
  struct LineNumber {
    using iterator_category = std::random_access_iterator_tag;
    using value_type = int;
    using difference_type = std::ptrdiff_t;
    using pointer = const int*;
    using reference = int;

    int number = 0;
    int operator*() const { return number; }
    LineNumber& operator++() {
      ++number;
      return *this;
    }
    LineNumber& operator--() {
      --number;
      return *this;
    }
    LineNumber& operator+=(difference_type step) {
      number += static_cast<int>(step);
      return *this;
    }
    friend difference_type operator-(LineNumber a, LineNumber b) { return a.number - b.number; }
    friend bool operator==(LineNumber a, LineNumber b) { return a.number == b.number; }
  };
};

} // namespace kanvo
