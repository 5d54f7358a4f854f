#include "python/PythonText.h"

#include <cstring>

namespace kanvo {

namespace {

// A new reference to attribute \p name of \p object, or null (the error cleared).
PyObject* attribute(PyObject* object, const char* name) {
  if (object == nullptr) return nullptr;
  PyObject* found = PyObject_GetAttrString(object, name);
  if (found == nullptr) PyErr_Clear();
  return found;
}

// The integer attribute \p name of \p object; 0 when there is none.
long integerAttribute(PyObject* object, const char* name) {
  PyObject* found = attribute(object, name);
  const long value = found != nullptr && PyLong_Check(found) ? PyLong_AsLong(found) : 0;
  Py_XDECREF(found);
  return value;
}

// str(object) as bytes; "" when it cannot be had.
std::string textOf(PyObject* object) {
  if (object == nullptr) return {};
  PyObject* shown = PyObject_Str(object);
  if (shown == nullptr) {
    PyErr_Clear();
    return {};
  }
  std::string text = PythonText::bytesOf(shown);
  Py_DECREF(shown);
  return text;
}

// "FILE:LINE" of the innermost frame of \p traceback, the one that raised.
std::string raisedAt(PyObject* traceback) {
  PyObject* last = traceback;
  Py_XINCREF(last);
  while (last != nullptr) {
    PyObject* next = attribute(last, "tb_next");
    if (next == nullptr || next == Py_None) {
      Py_XDECREF(next);
      break;
    }
    Py_DECREF(last);
    last = next;
  }
  if (last == nullptr) return {};
  const long line = integerAttribute(last, "tb_lineno");
  PyObject* frame = attribute(last, "tb_frame");
  PyObject* code = attribute(frame, "f_code");
  PyObject* file = attribute(code, "co_filename");
  std::string where = file != nullptr ? PythonText::bytesOf(file) : std::string();
  Py_XDECREF(file);
  Py_XDECREF(code);
  Py_XDECREF(frame);
  Py_DECREF(last);
  return where + ":" + std::to_string(line);
}

// "FILE:LINE" where the text of a syntax error is wrong.
std::string syntaxAt(PyObject* error) {
  PyObject* file = attribute(error, "filename");
  const std::string where =
      file != nullptr && PyUnicode_Check(file) ? PythonText::bytesOf(file) : "";
  Py_XDECREF(file);
  return where + ":" + std::to_string(integerAttribute(error, "lineno"));
}

} // namespace

PyObject* PythonText::toPython(const char* text) {
  return PyUnicode_DecodeUTF8(text, static_cast<Py_ssize_t>(std::strlen(text)), "surrogateescape");
}

bool PythonText::fromPython(PyObject* object, String& text) {
  if (!PyUnicode_Check(object)) {
    PyErr_Format(PyExc_TypeError, "a text must be a str, not %.100s", Py_TYPE(object)->tp_name);
    return false;
  }
  PyObject* bytes = PyUnicode_AsEncodedString(object, "utf-8", "surrogateescape");
  if (bytes == nullptr) return false;
  const char* data = PyBytes_AS_STRING(bytes);
  const Py_ssize_t size = PyBytes_GET_SIZE(bytes);
  if (std::memchr(data, '\0', static_cast<std::size_t>(size)) != nullptr) {
    Py_DECREF(bytes);
    PyErr_SetString(PyExc_ValueError, "a text cannot hold a NUL character");
    return false;
  }
  text = String(data, static_cast<int>(size));
  Py_DECREF(bytes);
  return true;
}

std::string PythonText::bytesOf(PyObject* object) {
  PyObject* bytes = PyUnicode_AsEncodedString(object, "utf-8", "surrogateescape");
  if (bytes == nullptr) {
    PyErr_Clear();
    return {};
  }
  std::string text(PyBytes_AS_STRING(bytes), static_cast<std::size_t>(PyBytes_GET_SIZE(bytes)));
  Py_DECREF(bytes);
  return text;
}

std::string PythonText::takeError() {
  PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
  PyErr_Fetch(&type, &value, &traceback);
  if (type == nullptr) return "an exception Python gave no type for";
  PyErr_NormalizeException(&type, &value, &traceback);
  const bool syntax = PyErr_GivenExceptionMatches(type, PyExc_SyntaxError) != 0;
  std::string text = reinterpret_cast<PyTypeObject*>(type)->tp_name;
  // A syntax error's str() names the file by its last part only; its message is its own.
  PyObject* message = syntax ? attribute(value, "msg") : nullptr;
  const std::string said = textOf(message != nullptr ? message : value);
  Py_XDECREF(message);
  if (!said.empty()) text += ": " + said;
  const std::string where = syntax ? syntaxAt(value) : raisedAt(traceback);
  if (!where.empty()) text += " (" + where + ")";
  Py_XDECREF(type);
  Py_XDECREF(value);
  Py_XDECREF(traceback);
  return text;
}

} // namespace kanvo
