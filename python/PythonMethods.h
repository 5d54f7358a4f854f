#pragma once

#include "python/PythonText.h"

#include "client/AdminState.h"
#include "client/Appl.h"

#include <string>

namespace kanvo {

// PythonMethods puts Python functions behind response methods. The administrator calls a
// method through a plain function pointer; every Python method has the same one, which asks
// the administrator which application's method it calls (methodBeingCalled) and calls the
// function registered under that application and name with the argument as str. So there are
// as many Python methods as files make. While a function runs, Ctrl+C in the terminal stops it
// (TerminalInterrupt), and so do the program's windows (InterruptWatch). An exception the
// function raises ends it as a C++ exception would: std::runtime_error with the exception
// named by PythonText. It owns a reference to each function it holds; it never decides which
// application a method belongs to.
class PythonMethods {
public:
  /// Where a method registered in Python is told which it is: the administrator's record.
  static void followCalls(MethodCall (*methodBeingCalled)());
  /// The response method that calls \p function as \p application's method \p name (a
  /// reference is taken; a function registered so before is let go of).
  [[nodiscard]] static ResponseMethod add(const Appl& application, const std::string& name,
                                          PyObject* function);
  /// Lets go of the functions of \p application's methods (a file's methods all belong to its
  /// own applications).
  static void release(const Appl& application);
};

} // namespace kanvo
