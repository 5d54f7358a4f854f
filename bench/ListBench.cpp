// How List<T>::append grows with the length of the list. The list keeps no tail pointer, so
// each append walks the whole chain and building a list of N lines costs N*N/2 steps; the
// bound is a linked list that keeps its tail (std::list::push_back), O(1) per line. Both hold
// String values, so the allocation of each line costs the same on both sides.
#include "core/List.h"
#include "core/String.h"

#include <benchmark/benchmark.h>

#include <list>

namespace {

const String line("pivot 3j4");

void listAppend(benchmark::State& state) {
  const auto n = state.range(0);
  for (auto _ : state) {
    List<String> lines;
    for (int64_t i = 0; i < n; ++i) lines.append(line);
    benchmark::DoNotOptimize(lines.anch->nextLink);
  }
  state.SetComplexityN(n);
  state.counters["perAppend"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void stdListPushBack(benchmark::State& state) {
  const auto n = state.range(0);
  for (auto _ : state) {
    std::list<String> lines;
    for (int64_t i = 0; i < n; ++i) lines.push_back(line);
    benchmark::DoNotOptimize(lines.back().text());
  }
  state.SetComplexityN(n);
  state.counters["perAppend"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(listAppend)->RangeMultiplier(4)->Range(4, 16384)->Complexity();
BENCHMARK(stdListPushBack)->RangeMultiplier(4)->Range(4, 16384)->Complexity();

BENCHMARK_MAIN();
