#include "python/InterruptWatch.h"

// Python's header comes first, as its documentation asks.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace kanvo {

namespace {

// The signal that has the interpreter's thread ask the seam, between two steps of the code it
// runs: the watch's thread sends it to that thread alone, whose handler tells Python that it
// came, and Python calls its handler of the signal (ask) as soon as it can. (A pending call
// would not do: before Python 3.12 one queued from a thread of one's own waits until something
// else breaks into the running code.) Nothing else sends it; the program does not use it.
int askSignal() { return SIGRTMAX; }

// The interpreter's thread, which the signal goes to.
pthread_t interpreterThread;

// The thread that times the outermost method call. A call only stores that it runs (and
// wakes the thread if it sleeps for want of a call); the thread, once the same call has run
// long enough, has the interpreter's thread ask, again and again while the call runs.
class CallTimer {
public:
  CallTimer() {
    std::thread([this] { watch(); }).detach();
  }

  void started() {
    calls.fetch_add(1);
    running.store(true);
    if (idle.load()) {
      const std::lock_guard hold(lock);
      wake.notify_one();
    }
  }
  void ended() { running.store(false); }

  /// The call that the last ask was made for.
  [[nodiscard]] uint64_t asked() const { return askedFor.load(); }
  /// True while call \p number runs.
  [[nodiscard]] bool runs(uint64_t number) const {
    return running.load() && calls.load() == number;
  }

private:
  void watch() {
    for (;;) {
      waitForACall();
      const uint64_t watched = calls.load();
      std::this_thread::sleep_for(std::chrono::milliseconds(InterruptWatch::firstAskMilliseconds));
      while (runs(watched)) {
        askedFor.store(watched);
        pthread_kill(interpreterThread, askSignal());
        std::this_thread::sleep_for(std::chrono::milliseconds(InterruptWatch::askMilliseconds));
      }
    }
  }

  void waitForACall() {
    std::unique_lock hold(lock);
    idle.store(true);
    wake.wait(hold, [this] { return running.load(); });
    idle.store(false);
  }

  std::atomic<uint64_t> calls{0};
  std::atomic<bool> running{false};
  std::atomic<bool> idle{false};
  std::atomic<uint64_t> askedFor{0};
  std::mutex lock;
  std::condition_variable wake;
};

// The interpreter's thread alone reads and writes these.
const InterruptSeam* listened = nullptr;
// Made once and never taken down: its thread may sleep in it while the program ends.
CallTimer* timer = nullptr;
int depth = 0;
bool seamAsked = false;

// The handler of askSignal, on the interpreter's thread between two steps of the running
// code: raises KeyboardInterrupt there when the person asked to stop it.
PyObject* ask(PyObject*, PyObject*) {
  // Asked for just before its call returned: the call that runs now has not run long.
  if (depth == 0 || !timer->runs(timer->asked()) || listened->askedToStop == nullptr)
    Py_RETURN_NONE;
  seamAsked = true;
  if (!listened->askedToStop()) Py_RETURN_NONE;
  PyErr_SetNone(PyExc_KeyboardInterrupt);
  return nullptr;
}

PyMethodDef askDefinition = {"ask_the_canvas", &ask, METH_VARARGS, nullptr};

extern "C" void onAskSignal(int number) { PyErr_SetInterruptEx(number); }

// Makes ask Python's handler of askSignal. Python takes the signal at the system's level for
// that; its place goes to onAskSignal, which restarts what the signal broke into, as the
// program's own code expects.
bool installAsk() {
  PyObject* handler = PyCFunction_New(&askDefinition, nullptr);
  PyObject* signalModule = handler != nullptr ? PyImport_ImportModule("signal") : nullptr;
  PyObject* result = signalModule != nullptr
                         ? PyObject_CallMethod(signalModule, "signal", "iO", askSignal(), handler)
                         : nullptr;
  Py_XDECREF(signalModule);
  Py_XDECREF(handler);
  if (result == nullptr) {
    PyErr_Clear();
    return false;
  }
  Py_DECREF(result);
  struct sigaction restarting {};
  restarting.sa_handler = onAskSignal;
  restarting.sa_flags = SA_RESTART;
  sigemptyset(&restarting.sa_mask);
  return sigaction(askSignal(), &restarting, nullptr) == 0;
}

} // namespace

void InterruptWatch::listenTo(const InterruptSeam& seam) {
  if (timer != nullptr || !installAsk()) return;
  interpreterThread = pthread_self();
  listened = &seam;
  timer = new CallTimer;
}

InterruptWatch::Call::Call() {
  if (depth++ == 0 && timer != nullptr) timer->started();
}

InterruptWatch::Call::~Call() {
  if (--depth != 0 || timer == nullptr) return;
  timer->ended();
  if (!seamAsked) return;
  seamAsked = false;
  if (listened->done != nullptr) listened->done();
}

} // namespace kanvo
