#include "python/MethodSlots.h"

#include <array>
#include <csignal>
#include <stdexcept>
#include <utility>

namespace kanvo {

namespace {

std::array<PyObject*, MethodSlots::capacity> functions{};

template <std::size_t slot> void callSlot(const String& argument) {
  MethodSlots::call(slot, argument);
}

template <std::size_t... slot>
constexpr std::array<ResponseMethod, sizeof...(slot)> slotMethods(std::index_sequence<slot...>) {
  return {&callSlot<slot>...};
}

constexpr std::array<ResponseMethod, MethodSlots::capacity> methods =
    slotMethods(std::make_index_sequence<MethodSlots::capacity>());

extern "C" void onInterrupt(int) { PyErr_SetInterrupt(); }

// While one lives, SIGINT interrupts the Python code that runs; the program's own handling of
// the signal comes back when it goes. Methods do not nest, but a guard that is not the
// outermost leaves the handlers alone all the same.
class InterruptWindow {
public:
  InterruptWindow() {
    if (depth++ > 0) return;
    struct sigaction interrupt {};
    interrupt.sa_handler = onInterrupt;
    sigemptyset(&interrupt.sa_mask);
    sigaction(SIGINT, &interrupt, &programs);
  }
  ~InterruptWindow() {
    if (--depth > 0) return;
    sigaction(SIGINT, &programs, nullptr);
  }
  InterruptWindow(const InterruptWindow&) = delete;
  InterruptWindow& operator=(const InterruptWindow&) = delete;

private:
  static inline int depth = 0;
  static inline struct sigaction programs {};
};

} // namespace

ResponseMethod MethodSlots::take(PyObject* function) {
  for (std::size_t slot = 0; slot < capacity; ++slot) {
    if (functions[slot] != nullptr) continue;
    Py_INCREF(function);
    functions[slot] = function;
    return methods[slot];
  }
  return nullptr;
}

void MethodSlots::release(ResponseMethod method) {
  for (std::size_t slot = 0; slot < capacity; ++slot) {
    if (methods[slot] != method) continue;
    Py_CLEAR(functions[slot]);
    return;
  }
}

void MethodSlots::call(std::size_t slot, const String& argument) {
  PyObject* const function = functions[slot];
  if (function == nullptr) return;
  PyObject* text = PythonText::toPython(argument.text());
  PyObject* result = nullptr;
  if (text != nullptr) {
    const InterruptWindow window;
    result = PyObject_CallOneArg(function, text);
    Py_DECREF(text);
  }
  if (result == nullptr) throw std::runtime_error(PythonText::takeError());
  Py_DECREF(result);
}

void MethodSlots::prepareInterrupts() {
  // Python raises KeyboardInterrupt for a SIGINT only while its own handler of that signal is
  // the default one; installing that one also takes the signal at the system's level, which
  // goes back to the program's handler at once.
  struct sigaction programs {};
  sigaction(SIGINT, nullptr, &programs);
  PyObject* signalModule = PyImport_ImportModule("signal");
  PyObject* handler = signalModule != nullptr
                          ? PyObject_GetAttrString(signalModule, "default_int_handler")
                          : nullptr;
  PyObject* result = handler != nullptr
                         ? PyObject_CallMethod(signalModule, "signal", "iO", SIGINT, handler)
                         : nullptr;
  if (result == nullptr) PyErr_Clear();
  Py_XDECREF(result);
  Py_XDECREF(handler);
  Py_XDECREF(signalModule);
  sigaction(SIGINT, &programs, nullptr);
}

} // namespace kanvo
