#pragma once

#include <cstdint>
#include <iostream>
#include <memory>

// ElemB is the link of every list chain: the anchor and the elements derive from it. It is
// never made on its own (its destructor is pure); isH tells an element that owns a heap value.
class ElemB {
public:
  ElemB() = default;
  ElemB(const ElemB&) = delete;
  ElemB& operator=(const ElemB&) = delete;
  virtual ~ElemB() = 0;
  /// True only for an element that holds its value on the heap.
  [[nodiscard]] virtual bool isH() const { return false; }
  /// A number no earlier call of this run handed out, in the program and in every module it
  /// loads alike: a list's anchor takes a new one at each change of its chain, so whoever
  /// remembers one knows the chain is as it was, whatever memory was freed and reused meanwhile.
  [[nodiscard]] static std::uint64_t freshStamp();

  ElemB* nextLink = nullptr;
};

inline ElemB::~ElemB() = default;

// List is the program's one container: a singly linked chain hung from a reference-counted
// anchor that several handles may share. Assignment shares; every change first copies a
// shared chain (copy on write, announced on the standard output stream). Misuse is reported on
// the standard error stream and thrown as List<T>::Error. It keeps no tail pointer and offers
// no access by number: the program's lists are short and always walked from the front.
template <class T> class List {
public:
  /// The anchor: its nextLink is the first element, count the number of sharing handles.
  class Anch : public ElemB {
  public:
    ~Anch() override { destroyElements(); }
    /// Destroys every element, from the head to the tail.
    void destroyElements();
    std::int32_t count = 1;
    /// Changes with every change of the chain (see ElemB::freshStamp); never one seen before.
    std::uint64_t stamp = freshStamp();
  };

  /// An element holding its value in itself.
  class Elem : public ElemB {
  public:
    explicit Elem(const T& value) : value(value) {}
    T value;
  };

  /// An element owning its value on the heap.
  class ElemH : public ElemB {
  public:
    explicit ElemH(T* held) : held(held) {}
    ~ElemH() override { delete held; }
    [[nodiscard]] bool isH() const override { return true; }
    T* held;
  };

  /// What a failing operation throws; index is the position named by code 0, else 0.
  class Error {
  public:
    std::int32_t index;
  };

  /// A position in a list: cur is the element there (null past the end), prev the link before.
  class Iter {
  public:
    /// The first position of a list about to change: detaches it first.
    explicit Iter(List& list) : cur(nullptr), prev(nullptr) {
      list.detach();
      prev = list.anch;
      cur = prev->nextLink;
    }
    /// The first position of a reading walk: no detach.
    explicit Iter(const List& list) : cur(list.anch->nextLink), prev(list.anch) {}

    /// Moves to the next position; past the last element it stays where it is.
    void advance() {
      if (cur == nullptr) return;
      prev = cur;
      cur = cur->nextLink;
    }
    /// The value at the position; error 1 when cur is not an element of this list type.
    [[nodiscard]] T& item() const { return List::itemAt(cur); }

    ElemB* cur;
    ElemB* prev;
  };

  List() : anch(new Anch) {}
  /// Shares \p other's anchor, as assignment does.
  List(const List& other) : anch(other.anch) { ++anch->count; }
  virtual ~List() { release(); }
  /// Shares \p other's anchor.
  virtual List& operator=(const List& other);

  /// Makes the anchor this list's own before a change.
  List& detach();
  /// Puts a copy of \p value before the element at \p at; \p at then stands after it.
  void insert(Iter& at, const T& value);
  /// Puts an element owning the heap object \p held before the element at \p at, as insert.
  void insertHeld(Iter& at, T* held);
  /// Adds a copy of \p value at the end (walks the whole chain).
  void append(const T& value);
  /// Adds a copy of \p value in front of the first element.
  void prepend(const T& value);
  /// Removes every element.
  void clear();

  Anch* anch;

private:
  [[nodiscard]] static T& itemAt(ElemB* link);
  [[nodiscard]] static ElemB* copyOf(ElemB* link);
  static void link(Iter& at, ElemB* element);
  [[noreturn]] static void report(int code, std::int32_t index = 0);
  void release();
};

template <class T> void List<T>::Anch::destroyElements() {
  while (nextLink != nullptr) {
    ElemB* following = nextLink->nextLink;
    delete nextLink;
    nextLink = following;
  }
}

template <class T> List<T>& List<T>::operator=(const List& other) {
  if (anch == other.anch) return *this;
  release();
  anch = other.anch;
  ++anch->count;
  return *this;
}

template <class T> List<T>& List<T>::detach() {
  if (anch->count == 1) return *this;
  std::cout << "List will be copied on non-const operation\n";
  Anch* shared = anch;
  --shared->count;
  anch = new Anch;
  ElemB* last = anch;
  for (ElemB* link = shared->nextLink; link != nullptr; link = link->nextLink) {
    last->nextLink = copyOf(link);
    last = last->nextLink;
  }
  return *this;
}

template <class T> void List<T>::insert(Iter& at, const T& value) {
  if (at.prev == nullptr) report(3);
  link(at, new Elem(value));
  anch->stamp = ElemB::freshStamp();
}

template <class T> void List<T>::insertHeld(Iter& at, T* held) {
  // The list owns the object from the call on, so a failing insert must not leak it.
  std::unique_ptr<T> owned(held);
  if (at.prev == nullptr) report(3);
  link(at, new ElemH(owned.get()));
  owned.release();
  anch->stamp = ElemB::freshStamp();
}

template <class T> void List<T>::link(Iter& at, ElemB* element) {
  element->nextLink = at.cur;
  at.prev->nextLink = element;
  at.prev = element;
}

template <class T> void List<T>::append(const T& value) {
  Iter at(*this);
  while (at.cur != nullptr) at.advance();
  insert(at, value);
}

template <class T> void List<T>::prepend(const T& value) {
  detach();
  Elem* element = new Elem(value);
  element->nextLink = anch->nextLink;
  anch->nextLink = element;
  anch->stamp = ElemB::freshStamp();
}

template <class T> void List<T>::clear() {
  detach();
  anch->destroyElements();
  anch->stamp = ElemB::freshStamp();
}

template <class T> T& List<T>::itemAt(ElemB* link) {
  if (link != nullptr && link->isH()) {
    auto* element = dynamic_cast<ElemH*>(link);
    if (element != nullptr && element->held != nullptr) return *element->held;
  } else if (auto* element = dynamic_cast<Elem*>(link)) {
    return element->value;
  }
  report(1);
}

// A copy of the same kind: an Elem with a copy of the value, an ElemH with a new heap copy.
template <class T> ElemB* List<T>::copyOf(ElemB* link) {
  if (link->isH()) {
    auto* element = dynamic_cast<ElemH*>(link);
    if (element == nullptr) report(1);
    return new ElemH(element->held != nullptr ? new T(*element->held) : nullptr);
  }
  return new Elem(itemAt(link));
}

template <class T> void List<T>::report(int code, std::int32_t index) {
  std::cerr << "Error: ";
  switch (code) {
  case 0: std::cerr << "Index " << index << " is outside list"; break;
  case 1: std::cerr << "Iterator is outside list"; break;
  case 2: std::cerr << "Tried remove non-existing element"; break;
  case 3: std::cerr << "Tried insert before/after non-existing element"; break;
  default: std::cerr << "Tried replace non-existing element"; break;
  }
  std::cerr << std::endl;
  throw Error{code == 0 ? index : 0};
}

template <class T> void List<T>::release() {
  if (--anch->count == 0) delete anch;
}
