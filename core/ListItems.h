#pragma once

#include "core/List.h"

#include <cstddef>
#include <iterator>

namespace kanvo {

// ListItems is a reading walk over a List written as a range: for (const String& line :
// ListItems(log)). It walks through the list's reading position, so it never detaches a shared
// chain (no copy, no "List will be copied" line), and it hands out its values as const, so the
// body of a loop cannot change an element that other handles share either. It is for reading
// only: a walk that inserts, or that stops at a position to change the list there, keeps using
// List::Iter on the list itself. The list must outlive the walk, so a temporary is refused.
template <class T> class ListItems {
public:
  /// A position of the walk; equal to the walk's end past the last element.
  class Position {
  public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = const T&;
    using pointer = const T*;
    using iterator_category = std::forward_iterator_tag;

    Position() = default;
    Position(const List<T>& list, const ElemB* link) : list(&list), link(link) {}
    [[nodiscard]] const T& operator*() const { return itemAt(); }
    [[nodiscard]] const T* operator->() const { return &itemAt(); }
    Position& operator++() {
      if (link != nullptr) link = link->nextLink;
      return *this;
    }
    Position operator++(int) {
      Position before = *this;
      ++*this;
      return before;
    }
    [[nodiscard]] bool operator==(const Position&) const = default;
    [[nodiscard]] bool operator==(std::default_sentinel_t) const { return link == nullptr; }

  private:
    // The list's own reading position at this link, so that a link of the wrong kind is
    // reported as the list reports it.
    [[nodiscard]] const T& itemAt() const {
      typename List<T>::Iter at(*list);
      at.cur = const_cast<ElemB*>(link);
      return at.item();
    }

    const List<T>* list = nullptr;
    const ElemB* link = nullptr;
  };

  explicit ListItems(const List<T>& list) : list(list) {}
  explicit ListItems(const List<T>&&) = delete;

  [[nodiscard]] Position begin() const { return Position(list, list.anch->nextLink); }
  [[nodiscard]] std::default_sentinel_t end() const { return {}; }

private:
  const List<T>& list;
};

} // namespace kanvo
