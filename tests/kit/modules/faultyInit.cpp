// A module whose static initialisation ends the program: built three times, each with one way
// of failing (FAULTY_INIT): a constructor that throws, one that calls exit(), one that calls
// abort(). The program must say which module was loading.

#include "client/Appl.h"
#include "core/String.h"

#include <cstdlib>
#include <stdexcept>

#ifndef FAULTY_INIT
#error "FAULTY_INIT must choose the fault"
#endif

namespace {

struct Faulty {
  Faulty() {
    if (FAULTY_INIT == 1) throw std::runtime_error("the settings file is missing");
    if (FAULTY_INIT == 2) std::exit(3);
    std::abort();
  }
};

Appl application("faultyApp");
Faulty fault;

} // namespace
