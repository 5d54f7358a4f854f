#pragma once

#include "core/Failure.h"
#include "core/InterruptSeam.h"

#include "client/AdminState.h"

#include <string>

namespace kanvo {

// PythonPlugin is what the module loader sees of the program's Python support, which lives in
// a plugin of its own (PythonPlugin::fileName beside the program's libraries) that the loader
// opens only when a module folder holds a Python file. Loading a file runs it as a fresh
// module: its kanvo.Appl and kanvo.Sub objects register exactly as a C++ module's static
// objects do. The plugin names no module in its reports and touches neither the application
// list's order nor the box: that is the loader's.
class PythonPlugin {
public:
  /// The plugin's file, in lib/kanvo/plugins/ beside the program's bin/ folder.
  static constexpr const char* fileName = "kanvo-python.so";
  /// The one function the plugin exports: `PythonPlugin* kanvoPythonPlugin()`.
  static constexpr const char* entryPoint = "kanvoPythonPlugin";

  virtual ~PythonPlugin() = default;

  /// Runs \p file as a new module. Fails, with the reason and the file and line that raised
  /// it, when it does not compile or raises while it runs; whatever it registered before is
  /// then in the list still, and the caller takes it out and calls unload().
  [[nodiscard]] virtual Failure load(const std::string& file) = 0;
  /// Releases what \p file's module made: its applications (the caller has taken them out of
  /// the list) and its methods, and the module itself.
  virtual void unload(const std::string& file) = 0;
  /// What the program lends the plugin once it is opened, for as long as methods run: the seam
  /// through which a method that runs long may be stopped (it is asked while the method runs,
  /// as InterruptSeam says), and the administrator's record of the method it calls.
  struct Program {
    const InterruptSeam& stops;
    MethodCall (*methodBeingCalled)();
  };
  /// The plugin's methods take what \p program lends from now on.
  virtual void join(const Program& program) = 0;
  /// The program ends (no method runs any more): the files end as a Python program ends. The
  /// exit functions they registered run, what they made is released, as unload does, and
  /// collected, so that the files they wrote to are flushed and closed, and Python's standard
  /// streams are flushed. Threads they started are not waited for: the program ends when its
  /// windows close.
  virtual void finish() = 0;
};

/// The type of the plugin's entry point.
using PythonPluginEntry = PythonPlugin* (*)();

} // namespace kanvo
