#pragma once

#include "core/Failure.h"

namespace kanvo {

class PythonPlugin;

// PythonSupport opens the program's Python plugin the first time a Python application file is
// to be loaded, never before: a run without such files neither maps the interpreter nor pays
// for it at start-up. The plugin lies in lib/kanvo/plugins/ beside the program's bin/ folder
// (in the build tree, beside the program's own folder). Once opened it stays for the whole run;
// a plugin that cannot be opened is tried once, and its reason given to every file that needed
// it. It loads no file itself.
class PythonSupport {
public:
  /// The plugin, into \p plugin; fails with the reason (and null there) when it cannot be had.
  [[nodiscard]] Failure plugin(PythonPlugin*& plugin);
  /// The plugin if it was opened, without opening it; else null.
  [[nodiscard]] PythonPlugin* ifOpened() const { return opened; }

private:
  bool tried = false;
  PythonPlugin* opened = nullptr;
  Failure failure;
};

} // namespace kanvo
