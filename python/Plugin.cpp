// The plugin's one exported function: the loader finds it by name (PythonPlugin::entryPoint)
// once it has opened the plugin, and asks it for the host, made with its first call.

#include "python/PythonHost.h"

extern "C" __attribute__((visibility("default"))) kanvo::PythonPlugin* kanvoPythonPlugin() {
  static kanvo::PythonHost host;
  return &host;
}
