// One dispatch pass of 1 to 10 000 response lines through the recording engine, every other
// line naming the method "move" of the current application, which sends one queued request:
// once with the method written in C++, once with the same method written in Python and run by
// the program's Python support (its sources are compiled in here, as the plugin holds them).
// The Python method crosses the same administrator, queue logs and requests, so the ratio is
// what a Python application pays for being one. Queueing the lines into the recorder is part of
// both sides.
#include "python/PythonHost.h"

#include "bench/DispatchSession.h"

#include "client/AdminState.h"
#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "platform/recorder/Recorder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

void move(const String& argument) { Appl::sendRequest("oscar pos " + argument + ";", false); }

Appl cppAppl("benchCpp");
Sub moveMethod("move", move);

// The same application in Python, line for line.
constexpr const char* pythonSource = R"(import kanvo

kanvo.Appl("benchPy")

def move(argument):
    kanvo.sendRequest("oscar pos " + argument + ";")

kanvo.Sub("move", move)
)";

// The Python file, loaded once for the whole run.
bool pythonLoaded() {
  static const bool loaded = [] {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "benchPy.py";
    std::ofstream(file) << pythonSource;
    static PythonHost host;
    // As the program has it: every method call is timed for the interrupt from the canvas.
    host.join({interruptSeam, &methodBeingCalled});
    applBeingRegistered = nullptr;
    return !host.load(file.string());
  }();
  return loaded;
}

void pass(benchmark::State& state, int application) {
  if (!pythonLoaded()) std::abort();
  const DispatchSession session(application);
  const std::vector<std::string> lines = DispatchSession::responses(state.range(0));
  for (auto _ : state) {
    Recorder::queueResponses(lines);
    onResponses();
  }
  if (!Recorder::pendingResponses().empty()) state.SkipWithError("the pass left responses");
  if (theAdmin->currentAppl == nullptr || theAdmin->currentAppl->findSub("move") == nullptr)
    state.SkipWithError("no application with the method is current");
  state.SetComplexityN(state.range(0));
}

void cppMethod(benchmark::State& state) { pass(state, 0); }
void pythonMethod(benchmark::State& state) { pass(state, 1); }

} // namespace

BENCHMARK(pythonMethod)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Complexity();
BENCHMARK(cppMethod)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Complexity();

BENCHMARK_MAIN();
