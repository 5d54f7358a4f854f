/*
 * Gives each Python function a plain C++ function pointer. A template makes one C++ function per
 * slot, with the slot's number built in because the pointer can carry no data; take, release and
 * call share the table of the Python functions held.
 */
#include "python/MethodSlots.h"

#include "python/InterruptWatch.h"
#include "python/TerminalInterrupt.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace kanvo {

namespace {

std::array<PyObject*, MethodSlots::capacity> functions{};

template <std::size_t slot> void callSlot(const String& argument) {
  MethodSlots::call(slot, argument);
}

template <std::size_t... slot>
constexpr std::array<ResponseMethod, sizeof...(slot)> slotMethods(std::index_sequence<slot...>) {
  return {&callSlot<slot>...};
}

constexpr std::array<ResponseMethod, MethodSlots::capacity> methods =
    slotMethods(std::make_index_sequence<MethodSlots::capacity>());

} // namespace

ResponseMethod MethodSlots::take(PyObject* function) {
  for (std::size_t slot = 0; slot < capacity; ++slot) {
    if (functions[slot] != nullptr) continue;
    Py_INCREF(function);
    functions[slot] = function;
    return methods[slot];
  }
  return nullptr;
}

void MethodSlots::release(ResponseMethod method) {
  for (std::size_t slot = 0; slot < capacity; ++slot) {
    // A pointer's place in methods is its slot's number; a pointer that is not there changes
    // nothing.
    if (methods[slot] != method) continue;
    Py_CLEAR(functions[slot]);
    return;
  }
}

void MethodSlots::call(std::size_t slot, const String& argument) {
  PyObject* const function = functions[slot];
  if (function == nullptr) return;
  PyObject* text = PythonText::toPython(argument.text());
  PyObject* result = nullptr;
  if (text != nullptr) {
    // Both guards end with this block, before the error is taken below, so they cover little more
    // than the Python call.
    const TerminalInterrupt terminal;
    const InterruptWatch::Call watched;
    result = PyObject_CallOneArg(function, text);
    Py_DECREF(text);
  }
  if (result == nullptr) throw std::runtime_error(PythonText::takeError());
  Py_DECREF(result);
}

} // namespace kanvo
