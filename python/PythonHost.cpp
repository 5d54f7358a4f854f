#include "python/PythonHost.h"

#include "python/InterruptWatch.h"
#include "python/KanvoModule.h"
#include "python/PythonMethods.h"
#include "python/TerminalInterrupt.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace kanvo {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// Starts the interpreter as an embedded one: the program keeps its signals and its command
// line; Python reads its usual environment (PYTHONPATH) so that applications find their
// packages.
Failure startInterpreter() {
  // Under the sanitizers Python takes its memory from malloc, as its own documentation advises:
  // its arenas would otherwise hide every object in them from the leak checker.
  if (sanitized) {
    PyPreConfig memory;
    PyPreConfig_InitPythonConfig(&memory);
    memory.allocator = PYMEM_ALLOCATOR_MALLOC;
    const PyStatus preinitialized = Py_PreInitialize(&memory);
    if (PyStatus_Exception(preinitialized)) return Failure("Python did not start");
  }
  PyConfig config;
  PyConfig_InitPythonConfig(&config);
  config.install_signal_handlers = 0;
  config.parse_argv = 0;
  const PyStatus status = PyConfig_SetString(&config, &config.program_name, L"runkanvo");
  const PyStatus started = PyStatus_Exception(status) ? status : Py_InitializeFromConfig(&config);
  PyConfig_Clear(&config);
  if (PyStatus_Exception(started))
    return Failure(std::string("Python did not start: ") +
                   (started.err_msg != nullptr ? started.err_msg : "no reason given"));
  TerminalInterrupt::prepare();
  return KanvoModule::install().prefixed("the kanvo module could not be made: ");
}

// Calls \p method of the module \p name, if there is one; what it raises is told on stderr as
// Python tells what it cannot raise to anyone.
void callIn(const char* name, const char* method) {
  PyObject* module = PyImport_ImportModule(name);
  PyObject* result = module != nullptr ? PyObject_CallMethod(module, method, nullptr) : nullptr;
  if (result == nullptr) PyErr_WriteUnraisable(module);
  Py_XDECREF(result);
  Py_XDECREF(module);
}

// Flushes sys.stdout and sys.stderr, which hold what print wrote into a pipe or a file.
void flushStandardStreams() {
  for (const char* name : {"stdout", "stderr"}) {
    PyObject* stream = PySys_GetObject(name); // borrowed
    if (stream == nullptr || stream == Py_None) continue;
    PyObject* result = PyObject_CallMethod(stream, "flush", nullptr);
    if (result == nullptr) PyErr_Clear();
    Py_XDECREF(result);
  }
}

// Ends what the names of \p module hold, the name made last first, each set to None, all but
// __builtins__. Objects then end as their references go, a file before the buffer under it,
// which it flushes into, while the modules imported at the top are still there for what
// their ends call. Left to the collector (a function and its module's names hold each other),
// they would end in any order, and the last lines written to a file could be lost.
void clearNames(PyObject* module) {
  PyObject* names = PyModule_GetDict(module); // borrowed
  PyObject* keys = names != nullptr ? PyDict_Keys(names) : nullptr;
  for (Py_ssize_t at = keys != nullptr ? PyList_GET_SIZE(keys) : 0; at-- > 0;) {
    PyObject* key = PyList_GET_ITEM(keys, at); // borrowed
    const char* text = PyUnicode_Check(key) ? PyUnicode_AsUTF8(key) : nullptr;
    if (text != nullptr && std::string_view(text) == "__builtins__") continue;
    if (PyDict_SetItem(names, key, Py_None) != 0) PyErr_Clear();
  }
  Py_XDECREF(keys);
  PyErr_Clear();
}

// The whole of \p file; false when it cannot be read.
bool readSource(const std::string& file, std::string& source) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return false;
  source.assign(std::istreambuf_iterator<char>(stream), {});
  return !stream.bad();
}

} // namespace

PythonHost::PythonHost() : startFailure(startInterpreter()) {}

Failure PythonHost::load(const std::string& file) {
  if (startFailure) return startFailure;
  unload(file);
  Loaded& loaded = files[file];
  loaded.name = "kanvo_app_" + std::to_string(++generation) + "_" +
                std::filesystem::path(file).stem().string();
  KanvoModule::recordInto(&loaded.made);
  Failure ran = run(file, loaded);
  KanvoModule::recordInto(nullptr);
  return ran;
}

Failure PythonHost::run(const std::string& file, Loaded& loaded) {
  std::string source;
  if (!readSource(file, source)) {
    return Failure("it could not be read");
  }
  loaded.module = PyModule_New(loaded.name.c_str());
  PyObject* names = loaded.module != nullptr ? PyModule_GetDict(loaded.module) : nullptr;
  PyObject* path = PythonText::toPython(file.c_str());
  // The module is in sys.modules while it lives, as an imported one would be.
  const bool made =
      names != nullptr && path != nullptr && PyDict_SetItemString(names, "__file__", path) == 0 &&
      PyDict_SetItemString(names, "__builtins__", PyEval_GetBuiltins()) == 0 &&
      PyDict_SetItemString(PyImport_GetModuleDict(), loaded.name.c_str(), loaded.module) == 0;
  Py_XDECREF(path);
  if (!made) {
    return Failure(PythonText::takeError());
  }
  PyObject* code =
      Py_CompileStringExFlags(source.c_str(), file.c_str(), Py_file_input, nullptr, -1);
  // A file that runs away as it loads is stopped as a method is, and is not loaded.
  const TerminalInterrupt terminal;
  const InterruptWatch::Call watched;
  PyObject* result = code != nullptr ? PyEval_EvalCode(code, names, names) : nullptr;
  Py_XDECREF(code);
  if (result == nullptr) {
    return Failure(PythonText::takeError());
  }
  Py_DECREF(result);
  return {};
}

void PythonHost::unload(const std::string& file) {
  const auto found = files.find(file);
  if (found == files.end()) return;
  Loaded& loaded = found->second;
  for (Appl* application : loaded.made.applications) {
    PythonMethods::release(*application);
    delete application;
  }
  if (loaded.module != nullptr) clearNames(loaded.module);
  if (PyDict_GetItemString(PyImport_GetModuleDict(), loaded.name.c_str()) != nullptr &&
      PyDict_DelItemString(PyImport_GetModuleDict(), loaded.name.c_str()) != 0)
    PyErr_Clear();
  Py_XDECREF(loaded.module);
  files.erase(found);
}

void PythonHost::finish() {
  if (startFailure) return;
  // In the order the interpreter's own end keeps: the exit functions may still use what the
  // files made.
  callIn("atexit", "_run_exitfuncs");
  while (!files.empty()) unload(files.begin()->first);
  // A function and its module's names hold each other: only the collector ends them.
  PyGC_Collect();
  flushStandardStreams();
}

void PythonHost::join(const Program& program) {
  if (startFailure) return;
  InterruptWatch::listenTo(program.stops);
  PythonMethods::followCalls(program.methodBeingCalled);
}

} // namespace kanvo
