#pragma once

// Python's header comes first, as its documentation asks.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "core/String.h"

#include <string>

namespace kanvo {

// PythonText carries texts between the kit and Python. The kit's texts are bytes; a Python str
// made from them decodes UTF-8 with "surrogateescape", so a byte that is not UTF-8 (a Latin-1
// name) becomes a lone surrogate and goes back as the same byte. It also names the exception
// being raised as the program reports it: its type, its message and the file and line of the
// frame that raised it. It neither raises nor reports anything itself.
class PythonText {
public:
  /// \p text as a new str; null with the Python error set when it cannot be made.
  [[nodiscard]] static PyObject* toPython(const char* text);
  /// The str \p object as bytes in \p text; false with TypeError (not a str) or ValueError (a
  /// NUL character, which no kit text can hold) set.
  [[nodiscard]] static bool fromPython(PyObject* object, String& text);
  /// The str \p object as bytes; "" when it is no str (the error cleared).
  [[nodiscard]] static std::string bytesOf(PyObject* object);
  /// Takes the exception being raised and names it: "ZeroDivisionError: division by zero
  /// (/home/me/apps/dots.py:12)"; a syntax error by the place its text is wrong.
  [[nodiscard]] static std::string takeError();
};

} // namespace kanvo
