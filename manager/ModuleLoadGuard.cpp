#include "manager/ModuleLoadGuard.h"

#include "core/Warning.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

namespace kanvo {

namespace {

// The signals of a crash or an abort, with the words the message gives each.
struct FatalSignal {
  int number;
  const char* what;
};
constexpr FatalSignal fatalSignals[] = {
    {SIGABRT, "it called abort()"},
    {SIGSEGV, "it crashed (segmentation fault)"},
    {SIGBUS, "it crashed (bus error)"},
    {SIGFPE, "it crashed (arithmetic fault)"},
    {SIGILL, "it crashed (illegal instruction)"},
};
constexpr int signalCount = sizeof fatalSignals / sizeof fatalSignals[0];

// Written while no guard is active, read by the handlers.
char loadingPrefix[4096];
// "constructor" while loading, "destructor" while unloading.
const char* staticWork = "constructor";
volatile std::sig_atomic_t guarding = 0;
// Keeps the first cause: after an uncaught exception, onTerminate reports it and calls abort(),
// whose SIGABRT reaches name() again and must stay silent.
volatile std::sig_atomic_t named = 0;
struct sigaction replaced[signalCount];
std::terminate_handler replacedTerminate = nullptr;
bool exitCheckRegistered = false;

// Uses write() because it may be called inside a signal handler, unlike the stream classes; a
// short write continues with the rest.
void writeOut(const char* text) {
  for (std::size_t left = std::strlen(text); left > 0;) {
    const ssize_t written = ::write(STDERR_FILENO, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<std::size_t>(written);
  }
}

// Says once why the loading ends.
void name(const char* why) {
  if (!guarding || named) return;
  named = 1;
  writeOut(loadingPrefix);
  writeOut(why);
  writeOut("\n");
}

extern "C" void onFatalSignal(int number) {
  for (const FatalSignal& fatal : fatalSignals)
    if (fatal.number == number) name(fatal.what);
  // The program ends by the same signal, as it would have without the guard.
  std::signal(number, SIG_DFL);
  // The signal is blocked while its handler runs, so this one stays pending and takes the default
  // action on return.
  std::raise(number);
}

void onTerminate() {
  std::string why = std::string("a static ") + staticWork + " threw";
  if (std::exception_ptr thrown = std::current_exception()) {
    try {
      std::rethrow_exception(thrown);
    } catch (const std::exception& exception) {
      why += ": ";
      why += exception.what();
    } catch (...) {
      why += " an exception of no standard type";
    }
  }
  name(why.c_str());
  std::abort();
}

void onExit() { name("it called exit()"); }

} // namespace

ModuleLoadGuard::ModuleLoadGuard(const std::string& file, Stage stage) {
  const bool loading = stage == Stage::loading;
  staticWork = loading ? "constructor" : "destructor";
  // Written from a signal handler, where no Warning may be made: the line is ready beforehand.
  const std::string prefix = std::string(Warning::prefix) + "application module " + file +
                             " ended the program while " + (loading ? "loading: " : "unloading: ");
  std::strncpy(loadingPrefix, prefix.c_str(), sizeof loadingPrefix - 1);
  loadingPrefix[sizeof loadingPrefix - 1] = '\0';
  named = 0;
  if (!exitCheckRegistered) exitCheckRegistered = std::atexit(onExit) == 0;
  struct sigaction handler {};
  handler.sa_handler = onFatalSignal;
  sigemptyset(&handler.sa_mask);
  for (int i = 0; i < signalCount; ++i) sigaction(fatalSignals[i].number, &handler, &replaced[i]);
  replacedTerminate = std::set_terminate(onTerminate);
  guarding = 1;
}

ModuleLoadGuard::~ModuleLoadGuard() {
  guarding = 0;
  std::set_terminate(replacedTerminate);
  for (int i = 0; i < signalCount; ++i) sigaction(fatalSignals[i].number, &replaced[i], nullptr);
}

} // namespace kanvo
