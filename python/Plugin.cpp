// The plugin's one exported function: the loader finds it by name (PythonPlugin::entryPoint)
// once it has opened the plugin, and asks it for the host, made with its first call. The host
// lives as long as the program, as the modules do: the application list points into what its
// files made, so nothing of it is taken down while static objects end.

#include "python/PythonHost.h"

extern "C" __attribute__((visibility("default"))) kanvo::PythonPlugin* kanvoPythonPlugin() {
  static kanvo::PythonHost* const host = new kanvo::PythonHost;
  return host;
}
