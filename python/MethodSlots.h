#pragma once

#include "python/PythonText.h"

#include "client/Appl.h"

#include <cstddef>

namespace kanvo {

// MethodSlots puts Python functions behind response methods. The administrator calls a method
// through a plain function pointer, so every Python method takes one slot of a fixed table of
// C++ functions, each of which calls the function its slot holds with the argument as str.
// While a Python function runs, Ctrl+C in the terminal stops it (TerminalInterrupt), and so
// do the program's windows (InterruptWatch). An exception the
// function raises ends it as a C++ exception would: std::runtime_error with the exception named by
// PythonText. The table owns a reference to each function it holds; it never decides which
// application a method belongs to.
class MethodSlots {
public:
  /// How many Python methods can be registered at once.
  static constexpr std::size_t capacity = 1024;

  /// The method that calls \p function (a reference is taken); null when every slot is taken.
  [[nodiscard]] static ResponseMethod take(PyObject* function);
  /// Gives back the slot of \p method, dropping its function.
  static void release(ResponseMethod method);
  /// Calls the function of \p slot with \p argument; throws std::runtime_error when it raises.
  static void call(std::size_t slot, const String& argument);
};

} // namespace kanvo
