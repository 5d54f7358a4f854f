#pragma once

#include "python/MadeByFile.h"
#include "python/PythonPlugin.h"
#include "python/PythonText.h"

#include <map>
#include <string>

namespace kanvo {

// PythonHost is the plugin's side of the interpreter: it starts CPython once (without taking
// the program's signals, its command line or its standard streams' buffering), installs the
// kanvo module and runs each application file as a module of its own, a fresh one at every
// load, so a reloaded file starts with fresh module state. It keeps what each file made until
// the file is unloaded. The file's name as the loader gives it is the name tracebacks and
// reports use. It does not decide when a file is loaded, nor what its applications are called.
class PythonHost final : public PythonPlugin {
public:
  PythonHost();
  PythonHost(const PythonHost&) = delete;
  PythonHost& operator=(const PythonHost&) = delete;

  [[nodiscard]] Failure load(const std::string& file) override;
  void unload(const std::string& file) override;
  void join(const Program& program) override;
  void finish() override;

private:
  /// One loaded file: its module object (a reference owned here) and what it made.
  struct Loaded {
    PyObject* module = nullptr;
    std::string name;
    MadeByFile made;
  };

  /// Runs \p file's text in \p loaded's module; fails with the reason.
  [[nodiscard]] Failure run(const std::string& file, Loaded& loaded);

  /// Why the interpreter could not start; empty once it runs.
  Failure startFailure;
  std::map<std::string, Loaded> files;
  /// Counts loads, so that every module object has a name of its own in sys.modules.
  unsigned long generation = 0;
};

} // namespace kanvo
