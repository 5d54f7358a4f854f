#include "manager/PythonSupport.h"

#include "client/AdminState.h"
#include "core/InterruptSeam.h"
#include "python/PythonPlugin.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace kanvo {

namespace {

std::filesystem::path pluginFile() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return program.parent_path().parent_path() / "lib" / "kanvo" / "plugins" / PythonPlugin::fileName;
}

} // namespace

Failure PythonSupport::plugin(PythonPlugin*& plugin) {
  if (!tried) {
    tried = true;
    const std::filesystem::path file = pluginFile();
    // The interpreter's own extension modules bind to its symbols, so they are global.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
    const auto entry =
        handle != nullptr
            ? reinterpret_cast<PythonPluginEntry>(dlsym(handle, PythonPlugin::entryPoint))
            : nullptr;
    if (entry != nullptr) opened = entry();
    // The engine's canvas fills the seam in while it is open; the plugin asks it as it is.
    if (opened != nullptr) opened->join({interruptSeam, &methodBeingCalled});
    if (opened == nullptr) {
      const char* reason = dlerror();
      failure =
          Failure("the program's Python support is missing (" +
                  std::string(reason != nullptr ? reason : file.string() + " has no entry") + ")");
    }
  }
  plugin = opened;
  return failure;
}

} // namespace kanvo
