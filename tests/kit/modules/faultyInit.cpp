// A module whose static initialisation or finalisation ends the program: built five times,
// each with one way of failing (FAULTY_INIT): a constructor that throws, one that calls exit(),
// one that calls abort(), a destructor that throws, one that crashes. The program must say
// which module was loading or unloading.

#include "client/Appl.h"
#include "core/String.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#ifndef FAULTY_INIT
#error "FAULTY_INIT must choose the fault"
#endif

namespace {

// Out of line, so that the compiler does not see a destructor that always throws.
[[gnu::noinline]] void fail(const char* why) { throw std::runtime_error(why); }

struct Faulty {
  Faulty() {
    if (FAULTY_INIT == 1) fail("the settings file is missing");
    if (FAULTY_INIT == 2) std::exit(3);
    if (FAULTY_INIT == 3) std::abort();
  }
  ~Faulty() {
    if (FAULTY_INIT == 4) fail("the cache could not be written");
    if (FAULTY_INIT == 5) std::raise(SIGSEGV);
  }
};

Appl application("faultyApp");
Faulty fault;

} // namespace
