/*
 * Joins application files written in Python to the client kit in two layers. A table of C
 * functions, imported as _kanvo, checks the thread, converts the arguments and calls the kit;
 * Python source run by install builds the kanvo module's classes and functions on that table.
 * While a file loads, recordInto points at that file's record, so that appl adds applications to
 * it and sub finds them there by index. Failures cross as Python exceptions: a function sets one
 * and returns null.
 */
#include "python/KanvoModule.h"

#include "python/PythonMethods.h"
#include "python/PythonText.h"

#include "client/ApplAdmin.h"
#include "client/Script.h"
#include "core/ListItems.h"

#include <exception>
#include <utility>

namespace kanvo {

namespace {

// Borrowed from whoever called recordInto, and null between loads. It must be set back to null
// before the record goes, because makeAppl and makeSub write and read through it.
MadeByFile* loading = nullptr;
// The program's one thread, the only one the kit is called from.
unsigned long programThread = 0;

// Runs \p call, turning a C++ exception into a RuntimeError; returns None or null.
template <class Call> PyObject* guarded(Call call) {
  // The caller is Python's own C code, which a C++ exception must not unwind through, so it is
  // caught here and handed on as Python's error.
  try {
    call();
  } catch (const std::exception& thrown) {
    PyErr_SetString(PyExc_RuntimeError, thrown.what());
    return nullptr;
  }
  Py_RETURN_NONE;
}

// The one text argument of a call.
bool oneText(PyObject* argument, String& text) { return PythonText::fromPython(argument, text); }

// True means that the Python error is already set and the caller has only to return null. Callers
// test this first, since they use the record without another check for null.
bool refusedOutsideLoading(const char* what) {
  if (loading != nullptr) return false;
  PyErr_Format(PyExc_RuntimeError,
               "%s is made only while its file loads, as a C++ module's static objects are", what);
  return true;
}

PyObject* makeAppl(PyObject*, PyObject* argument) {
  String name;
  if (refusedOutsideLoading("an application") || !oneText(argument, name)) return nullptr;
  loading->applications.push_back(new Appl(name));
  // The answer is the application's place in the record, 0 for the first one made. The Python Appl
  // keeps it as _index and hands it back to sub, so it means something only during the same file's
  // load.
  return PyLong_FromSize_t(loading->applications.size() - 1);
}

// sub(application or None, name, function): None joins the application made last in the file.
PyObject* makeSub(PyObject*, PyObject* arguments) {
  PyObject *application = nullptr, *nameObject = nullptr, *function = nullptr;
  if (!PyArg_ParseTuple(arguments, "OOO", &application, &nameObject, &function)) return nullptr;
  String name;
  if (refusedOutsideLoading("a method") || !oneText(nameObject, name)) return nullptr;
  if (!PyCallable_Check(function)) {
    PyErr_Format(PyExc_TypeError, "the method '%s' needs a function, not %.100s", name.text(),
                 Py_TYPE(function)->tp_name);
    return nullptr;
  }
  // The current application is switched only for this one method and put back at the end. If a
  // file makes applications 0 and 1 and then registers a method on 0, a later method given None
  // still sees the application that was current before.
  Appl* const before = applBeingRegistered;
  if (application != Py_None) {
    const Py_ssize_t index = PyLong_AsSsize_t(application);
    if (index < 0 || static_cast<std::size_t>(index) >= loading->applications.size()) {
      // The conversion answers -1 both for a real -1 and for a failure, such as an object that is
      // no integer. Python's error is already set in the second case and is kept; only a number
      // out of range gets this one.
      if (!PyErr_Occurred()) PyErr_SetString(PyExc_ValueError, "no such application");
      return nullptr;
    }
    applBeingRegistered = loading->applications[static_cast<std::size_t>(index)];
  }
  // As in C++, a method made before any application of its file joins none.
  if (applBeingRegistered != nullptr) {
    const Sub sub(name, PythonMethods::add(*applBeingRegistered, name.text(), function));
  }
  applBeingRegistered = before;
  Py_RETURN_NONE;
}

PyObject* sendRequest(PyObject*, PyObject* arguments) {
  PyObject* textObject = nullptr;
  int immediate = 0;
  String text;
  // The format's p takes any object by its truth, so immediate arrives as 0 or 1. The text is
  // converted only after both arguments were parsed.
  if (!PyArg_ParseTuple(arguments, "Op", &textObject, &immediate) || !oneText(textObject, text))
    return nullptr;
  return guarded([&] { Appl::sendRequest(text, immediate != 0); });
}

// The functions of one text argument and no answer.
template <void (*kit)(const String&)> PyObject* withText(PyObject*, PyObject* argument) {
  String text;
  if (!oneText(argument, text)) return nullptr;
  return guarded([&] { kit(text); });
}

PyObject* askResults(PyObject*, PyObject* argument) {
  String text;
  if (!oneText(argument, text)) return nullptr;
  String answer;
  // This does what guarded does, written out because guarded can only return None and here the
  // answer has to go back.
  try {
    answer = queryResults(text);
  } catch (const std::exception& thrown) {
    PyErr_SetString(PyExc_RuntimeError, thrown.what());
    return nullptr;
  }
  return PythonText::toPython(answer.text());
}

PyObject* post(PyObject*, PyObject* arguments) {
  int x = 0, y = 0;
  float t = 0;
  // The format's i refuses a float, which is why the Python postPoint rounds first. Python rounds
  // halves to the even number: the point 2.5+3.5j arrives here as x 2 and y 4. A coordinate too
  // large for an int raises OverflowError.
  if (!PyArg_ParseTuple(arguments, "iif", &x, &y, &t)) return nullptr;
  return guarded([&] { postPoint(VX{x, y}, t); });
}

PyObject* getTrace(PyObject*, PyObject*) { return PyBool_FromLong(traceQueues ? 1 : 0); }

PyObject* setTrace(PyObject*, PyObject* argument) {
  const int value = PyObject_IsTrue(argument);
  // Asking an object for its truth can run Python code that raises; the flag then keeps its value.
  if (value < 0) return nullptr;
  traceQueues = value != 0;
  Py_RETURN_NONE;
}

PyObject* readLog(PyObject*, PyObject* argument) {
  const long which = PyLong_AsLong(argument);
  // As in makeSub, -1 may mean a failed conversion, whose own error is kept. The bounds match the
  // indexes 0 to 2 that the queueLog property asks for.
  if (which < 0 || which > 2) {
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_IndexError, "there are three queue logs");
    return nullptr;
  }
  PyObject* lines = PyList_New(0);
  for (const String& text : ListItems(queueLog[which])) {
    if (lines == nullptr) break;
    PyObject* line = PythonText::toPython(text.text());
    // The list takes its own reference to the line, so the one held here is dropped whether or not
    // the append worked. On failure the list is cleared to null, which ends the loop at its next
    // step and makes the function return null with the error set.
    if (line == nullptr || PyList_Append(lines, line) != 0) Py_CLEAR(lines);
    Py_XDECREF(line);
  }
  if (lines == nullptr) return nullptr;
  // A tuple, so that the application gets a copy it cannot alter; later changes to the log do not
  // show in it.
  PyObject* sequence = PyList_AsTuple(lines);
  Py_DECREF(lines);
  return sequence;
}

PyObject* writeLog(PyObject*, PyObject* argument) {
  String text;
  if (!oneText(argument, text)) return nullptr;
  clientLog << text.text();
  return PyLong_FromLong(text.length());
}

PyObject* flushLog(PyObject*, PyObject*) {
  clientLog.flush();
  Py_RETURN_NONE;
}

// Calls \p call only on the program's thread: a thread an application starts in Python may not
// reach the administrator, the logs or the engine, which know of one thread only.
template <PyObject* (*call)(PyObject*, PyObject*)>
PyObject* onProgramThread(PyObject* self, PyObject* arguments) {
  // The check comes before any argument is converted, so a call from another thread touches
  // nothing of the kit. It compares with the thread that ran install.
  if (PyThread_get_thread_ident() != programThread) {
    PyErr_SetString(PyExc_RuntimeError,
                    "the kanvo module is called from the program's thread only, as the kit is");
    return nullptr;
  }
  return call(self, arguments);
}

// Each flag must agree with how its function reads the second parameter: METH_O passes the
// argument itself, METH_VARARGS a tuple to parse, METH_NOARGS null. The row of nulls ends the
// table, which Python goes on using after install, so it has to be static.
PyMethodDef functions[] = {{"appl", onProgramThread<makeAppl>, METH_O, nullptr},
                           {"sub", onProgramThread<makeSub>, METH_VARARGS, nullptr},
                           {"sendRequest", onProgramThread<sendRequest>, METH_VARARGS, nullptr},
                           {"addResult", onProgramThread<withText<addResult>>, METH_O, nullptr},
                           {"queryResults", onProgramThread<askResults>, METH_O, nullptr},
                           {"loadImage", onProgramThread<withText<loadImage>>, METH_O, nullptr},
                           {"postPoint", onProgramThread<post>, METH_VARARGS, nullptr},
                           {"openScript", onProgramThread<withText<openScript>>, METH_O, nullptr},
                           {"saveScript", onProgramThread<withText<saveScript>>, METH_O, nullptr},
                           {"traceQueues", onProgramThread<getTrace>, METH_NOARGS, nullptr},
                           {"setTraceQueues", onProgramThread<setTrace>, METH_O, nullptr},
                           {"queueLog", onProgramThread<readLog>, METH_O, nullptr},
                           {"writeLog", onProgramThread<writeLog>, METH_O, nullptr},
                           {"flushLog", onProgramThread<flushLog>, METH_NOARGS, nullptr},
                           {nullptr, nullptr, 0, nullptr}};

// The size -1 tells Python that the module keeps its state in C++ globals and so cannot be made
// separately for subinterpreters.
PyModuleDef primitives = {
    PyModuleDef_HEAD_INIT, "_kanvo", nullptr, -1, functions, nullptr, nullptr, nullptr, nullptr};

// The module as application files see it, on the primitives above.
constexpr const char* kanvoSource = R"PY(
"""The client kit for applications written in Python; see "Applications in Python" in the
guide for writing client applications."""
import sys as _sys
import types as _types

import _kanvo


class Appl:
    """A client application: made while its file loads, it joins the application box; the
    Sub objects made after it in the same file are its methods."""

    __slots__ = ("name", "_index")

    def __init__(self, name):
        self._index = _kanvo.appl(name)
        self.name = name

    @staticmethod
    def sendRequest(text, immediate=False):
        """Sends a request to the engine: queued, or at once as a query when immediate."""
        _kanvo.sendRequest(text, bool(immediate))

    def method(self, name=None):
        """A decorator: the function below becomes this application's method NAME (its own
        name when none is given)."""
        def register(function):
            _kanvo.sub(self._index, function.__name__ if name is None else name, function)
            return function
        return register

    def __repr__(self):
        return "kanvo.Appl(%r)" % (self.name,)


class Sub:
    """A response method: the function is called with the response's argument line (a str)
    when a response whose first word is NAME reaches the application made last in the file."""

    __slots__ = ("name", "function")

    def __init__(self, name, function):
        _kanvo.sub(None, name, function)
        self.name = name
        self.function = function

    def __repr__(self):
        return "kanvo.Sub(%r, %r)" % (self.name, self.function)


def method(name=None):
    """A decorator: the function below becomes method NAME (its own name when none is given)
    of the application made last in the file."""
    def register(function):
        _kanvo.sub(None, function.__name__ if name is None else name, function)
        return function
    return register


def sendRequest(text, immediate=False):
    """Appl.sendRequest, as the kit offers it beside the class too."""
    _kanvo.sendRequest(text, bool(immediate))


addResult = _kanvo.addResult
queryResults = _kanvo.queryResults
loadImage = _kanvo.loadImage
openScript = _kanvo.openScript
saveScript = _kanvo.saveScript


def postPoint(point, t):
    """Posts POINT (a complex number x+yj, or a pair (x, y)) with parameter T; the
    coordinates are rounded to whole numbers, as the engine's points are."""
    if isinstance(point, complex):
        x, y = point.real, point.imag
    elif isinstance(point, (str, bytes)):
        raise TypeError("a point is a complex number or a pair, not %s" % type(point).__name__)
    else:
        x, y = point
    _kanvo.postPoint(round(x), round(y), float(t))


class _ClientLog:
    """client_log.txt, the program's own: what is written joins the program's lines."""

    def write(self, text):
        return _kanvo.writeLog(text)

    def flush(self):
        _kanvo.flushLog()


clientLog = _ClientLog()


class _Kanvo(_types.ModuleType):
    @property
    def traceQueues(self):
        """The program's flag: when true, every pass writes the three queue logs to the
        client log."""
        return _kanvo.traceQueues()

    @traceQueues.setter
    def traceQueues(self, value):
        _kanvo.setTraceQueues(value)

    @property
    def queueLog(self):
        """The response, request and result logs of the current pass, as three tuples of str,
        read when asked."""
        return (_kanvo.queueLog(0), _kanvo.queueLog(1), _kanvo.queueLog(2))


_sys.modules[__name__].__class__ = _Kanvo
__all__ = ["Appl", "Sub", "method", "sendRequest", "addResult", "queryResults", "loadImage",
           "postPoint", "openScript", "saveScript", "clientLog"]
)PY";

} // namespace

// Must run on the program's thread, after the interpreter has started. The order matters: _kanvo
// has to be in sys.modules before the Python source runs, because that source imports it.
Failure KanvoModule::install() {
  programThread = PyThread_get_thread_ident();
  PyObject* module = PyModule_Create(&primitives);
  PyObject* modules = PyImport_GetModuleDict();
  if (module == nullptr || PyDict_SetItemString(modules, "_kanvo", module) != 0) {
    Py_XDECREF(module);
    return Failure(PythonText::takeError());
  }
  // The dictionary took a reference of its own, so sys.modules alone keeps the module from here
  // on.
  Py_DECREF(module);
  // The empty module is entered under its name before its source runs, since the source's last
  // lines look it up in sys.modules to change its class. That class makes traceQueues and queueLog
  // properties, read afresh at each use.
  PyObject* kanvo = PyImport_AddModule("kanvo"); // borrowed, held by sys.modules
  PyObject* names = kanvo != nullptr ? PyModule_GetDict(kanvo) : nullptr;
  if (names == nullptr || PyDict_SetItemString(names, "__builtins__", PyEval_GetBuiltins()) != 0) {
    return Failure(PythonText::takeError());
  }
  PyObject* result = PyRun_String(kanvoSource, Py_file_input, names, names);
  if (result == nullptr) {
    return Failure(PythonText::takeError());
  }
  Py_DECREF(result);
  return {};
}

// PythonHost::load calls this with the file's record before running it and with null afterwards,
// also when the file failed.
void KanvoModule::recordInto(MadeByFile* made) { loading = made; }

} // namespace kanvo
