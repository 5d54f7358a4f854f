#pragma once

#include "client/Appl.h"
#include "core/List.h"

namespace kanvo {

// AddedMethod gives an application one more response method for as long as it lives, in
// front of the others, where a lookup finds it first; the application's own methods come back
// when it goes. It registers nothing with the application being registered.
class AddedMethod {
public:
  AddedMethod(Appl& application, const char* name, ResponseMethod method)
      : application(application), before(application.methods) {
    Appl* const registering = applBeingRegistered;
    applBeingRegistered = nullptr;
    const Sub added(name, method);
    applBeingRegistered = registering;
    application.methods.prepend(added);
  }
  ~AddedMethod() { application.methods = before; }
  AddedMethod(const AddedMethod&) = delete;
  AddedMethod& operator=(const AddedMethod&) = delete;

private:
  Appl& application;
  List<Sub> before;
};

} // namespace kanvo
