#pragma once

#include "core/List.h"
#include "core/String.h"

/// A response method: takes the response argument, returns nothing.
using ResponseMethod = void (*)(const String& argument);

// Sub is one response method of a client application: the name that the first word of a
// response line must carry, and the function to call. Constructing one registers a copy with
// the application constructed last; copying one registers nothing.
class Sub {
public:
  /// Makes the method and registers it with applBeingRegistered (unless callback is null).
  Sub(const String& name, ResponseMethod callback);
  Sub(const Sub& other) = default;
  Sub& operator=(const Sub& other) = default;

  String name;
  ResponseMethod callback;
};

// Ptr is the element of the application list: a plain pointer that owns nothing, so releasing
// the list never destroys an application.
template <class T> class Ptr {
public:
  Ptr(T* pointer = nullptr) : pointer(pointer) {}
  T* operator->() const { return pointer; }
  T& operator*() const { return *pointer; }
  [[nodiscard]] T* get() const { return pointer; }

  T* pointer;
};

// Appl is one client application: a name and its response methods, the last declared first.
// A static Appl followed by its static Sub objects is all it takes to add an application; the
// constructor appends it to the administrator's list (creating the administrator first).
class Appl {
public:
  /// Makes the application and registers it.
  explicit Appl(const String& name);

  /// The first method whose name equals \p name exactly, or null.
  Sub* findSub(const String& name);
  /// Writes the application's methods to clientLog.
  void listMethods() const;

  /// Sends \p request to the engine: queued (and logged) or, when \p immediate, as a query.
  static void sendRequest(const String& request, bool immediate);

  String name;
  List<Sub> methods;
};

/// The application constructed last; the Sub objects that follow it join it.
extern Appl* applBeingRegistered;
