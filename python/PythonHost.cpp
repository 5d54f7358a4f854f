#include "python/PythonHost.h"

#include "python/InterruptWatch.h"
#include "python/KanvoModule.h"
#include "python/MethodSlots.h"

#include <filesystem>
#include <fstream>
#include <iterator>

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
  MethodSlots::prepareInterrupts();
  return KanvoModule::install().prefixed("the kanvo module could not be made: ");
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
  for (Appl* application : loaded.made.applications) delete application;
  for (ResponseMethod method : loaded.made.methods) MethodSlots::release(method);
  if (PyDict_GetItemString(PyImport_GetModuleDict(), loaded.name.c_str()) != nullptr &&
      PyDict_DelItemString(PyImport_GetModuleDict(), loaded.name.c_str()) != 0)
    PyErr_Clear();
  Py_XDECREF(loaded.module);
  files.erase(found);
}

void PythonHost::listenForStops(const InterruptSeam& seam) { InterruptWatch::listenTo(seam); }

} // namespace kanvo
