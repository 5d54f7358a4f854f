#include "python/TerminalInterrupt.h"

// Python's header comes first, as its documentation asks.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <csignal>

namespace kanvo {

namespace {

// How many windows for the interrupt are open (they nest: a method may run an inner pass).
volatile std::sig_atomic_t pythonRunning = 0;
// What the program does with SIGINT, which the handler below does whenever no Python runs.
struct sigaction programs {};
bool chained = false;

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

void chain() {
  chained = true;
  struct sigaction interrupt {};
  interrupt.sa_sigaction = onInterrupt;
  interrupt.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&interrupt.sa_mask);
  sigaction(SIGINT, &interrupt, &programs);
}

} // namespace

void TerminalInterrupt::prepare() {
  // Python raises KeyboardInterrupt for a SIGINT only while its own handler of that signal is
  // the default one; installing that one also takes the signal at the system's level, which
  // goes back to the program's handler at once.
  struct sigaction kept {};
  sigaction(SIGINT, nullptr, &kept);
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
  sigaction(SIGINT, &kept, nullptr);
}

TerminalInterrupt::TerminalInterrupt() {
  if (!chained) chain();
  pythonRunning = pythonRunning + 1;
}

TerminalInterrupt::~TerminalInterrupt() { pythonRunning = pythonRunning - 1; }

} // namespace kanvo
