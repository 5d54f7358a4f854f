/*
 * Routes response methods to Python functions through the single callback that add returns. The
 * callback receives only the argument, so it learns the application and method from the record
 * followCalls installed, then searches the shared map. Before followCalls, or once release has
 * dropped the application, it finds nothing and returns quietly.
 */
#include "python/PythonMethods.h"

#include "python/InterruptWatch.h"
#include "python/TerminalInterrupt.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace kanvo {

namespace {

MethodCall (*whoIsCalled)() = nullptr;
// Each application's Python functions by method name, each a reference owned here.
std::map<const Appl*, std::map<std::string, PyObject*, std::less<>>> functions;

// The function of the method being called, or null.
PyObject* calledFunction() {
  if (whoIsCalled == nullptr) return nullptr;
  const MethodCall call = whoIsCalled();
  if (call.application == nullptr || call.method == nullptr) return nullptr;
  const auto application = functions.find(call.application);
  if (application == functions.end()) return nullptr;
  const auto function = application->second.find(std::string_view(call.method->name.text()));
  return function != application->second.end() ? function->second : nullptr;
}

// The response method of every Python function.
void callPython(const String& argument) {
  PyObject* const function = calledFunction();
  if (function == nullptr) return;
  PyObject* text = PythonText::toPython(argument.text());
  PyObject* result = nullptr;
  // If the argument cannot become a str, result stays null and the error already set is thrown
  // below.
  if (text != nullptr) {
    // Both guards end with this block, before the error is taken or the result released.
    const TerminalInterrupt terminal;
    const InterruptWatch::Call watched;
    result = PyObject_CallOneArg(function, text);
    Py_DECREF(text);
  }
  if (result == nullptr) throw std::runtime_error(PythonText::takeError());
  Py_DECREF(result);
}

} // namespace

void PythonMethods::followCalls(MethodCall (*methodBeingCalled)()) {
  whoIsCalled = methodBeingCalled;
}

ResponseMethod PythonMethods::add(const Appl& application, const std::string& name,
                                  PyObject* function) {
  Py_INCREF(function);
  // A first registration creates a null entry, hence Py_XDECREF. The new function is stored before
  // the old one is released, because that release can run Python code.
  PyObject*& held = functions[&application][name];
  Py_XDECREF(std::exchange(held, function));
  return &callPython;
}

void PythonMethods::release(const Appl& application) {
  const auto methods = functions.find(&application);
  if (methods == functions.end()) return;
  for (auto& [name, function] : methods->second) Py_DECREF(function);
  functions.erase(methods);
}

} // namespace kanvo
