// One dispatch pass with 1 to 10 000 response lines through the recording engine, beside
// the bound of taking the same lines from the engine and keeping them (what any pass must do).
// Every other line names a method of the current application, which sends one queued request,
// so the pass also fills the request log. The logs are Lists that walk their chain on every
// append, so the pass grows with the square of the number of lines; the bound grows linearly.
// Queueing the lines into the recorder is part of both sides.
#include "bench/DispatchSession.h"

#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "platform/recorder/Recorder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace kanvo;

namespace {

void move(const String& argument) { Appl::sendRequest("oscar pos " + argument + ";", false); }

Appl benchAppl("bench");
Sub moveMethod("move", move);

void dispatchPass(benchmark::State& state) {
  const DispatchSession session(0);
  const std::vector<std::string> lines = DispatchSession::responses(state.range(0));
  for (auto _ : state) {
    Recorder::queueResponses(lines);
    onResponses();
  }
  if (!Recorder::pendingResponses().empty()) state.SkipWithError("the pass left responses");
  state.SetComplexityN(state.range(0));
}

void takeAndKeep(benchmark::State& state) {
  const DispatchSession session(0);
  const std::vector<std::string> lines = DispatchSession::responses(state.range(0));
  for (auto _ : state) {
    Recorder::queueResponses(lines);
    std::vector<String> kept;
    for (String line = session.engine->ResponseQ(); !(line == "");
         line = session.engine->ResponseQ())
      kept.push_back(line);
    benchmark::DoNotOptimize(kept.data());
  }
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(dispatchPass)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Complexity();
BENCHMARK(takeAndKeep)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Complexity();

BENCHMARK_MAIN();
