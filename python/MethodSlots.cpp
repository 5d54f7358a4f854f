#include "python/MethodSlots.h"

#include "python/InterruptWatch.h"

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

// How many Python methods are running (they do not nest, but a count is as cheap as a flag).
volatile std::sig_atomic_t pythonRunning = 0;
// What the program does with SIGINT, which the handler below does whenever no Python runs.
struct sigaction programs {};

extern "C" void onInterrupt(int number, siginfo_t* info, void* context) {
  if (pythonRunning > 0) {
    PyErr_SetInterrupt();
    return;
  }
  if ((programs.sa_flags & SA_SIGINFO) != 0) {
    programs.sa_sigaction(number, info, context);
  } else if (programs.sa_handler == SIG_DFL) {
    std::signal(number, SIG_DFL);
    std::raise(number);
  } else if (programs.sa_handler != SIG_IGN) {
    programs.sa_handler(number);
  }
}

// While one lives, SIGINT interrupts the Python code that runs. The handler goes in once,
// before the first Python method runs (by then the program has set up its own handling of the
// signal, which it hands the signal on to whenever no Python runs), so that a method costs no
// system call for it.
class InterruptWindow {
public:
  InterruptWindow() {
    if (!chained) chain();
    pythonRunning = pythonRunning + 1;
  }
  ~InterruptWindow() { pythonRunning = pythonRunning - 1; }
  InterruptWindow(const InterruptWindow&) = delete;
  InterruptWindow& operator=(const InterruptWindow&) = delete;

private:
  static void chain() {
    chained = true;
    struct sigaction interrupt {};
    interrupt.sa_sigaction = onInterrupt;
    interrupt.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&interrupt.sa_mask);
    sigaction(SIGINT, &interrupt, &programs);
  }
  static inline bool chained = false;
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
    const InterruptWatch::Call watched;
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
