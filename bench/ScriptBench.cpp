// openScript beside its floor and beside a bare read-and-split, on scripts of 1 to 10 000 lines
// and of 1, 10 and 100 MB of short requests as the applications write them ("p17 pos 12j-40;").
//
// The floor is what opening a script must do whatever the code: read the whole file, cut it
// into lines and make one exact-size heap copy of every line, kept (a request lives on in the
// engine's queue). The bare split reads and cuts the same file and copies nothing. All three
// read with the plainest calls there are (open, fstat, read, close).
//
// The program is built twice from this file, once with each engine behind KVIfc: with the
// recording engine (its record switched off, so that its RequestQ does nothing and what is left
// is openScript's own work) and with the reference engine (its RequestQ keeps the request in
// its queue, as in the program, and openScript runs inside the response hook, as an
// application's "init" runs it). Only the opening is timed: the kept copies of the floor and
// the engine holding the queued requests are freed between iterations, untimed, on both sides.
// Run with --benchmark_enable_random_interleaving=true, so that the repetitions of the three
// measures alternate and a ratio compares runs made side by side; bench/ratios.py turns the
// JSON output into the ratio table. With the reference engine a fourth measure times the whole
// Respond() whose hook opens the script, the session log's share included.
#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "client/Script.h"
#include "platform/framework/ScriptedUi.h"

#ifdef KANVO_BENCH_REFERENCE_ENGINE
#include <QCoreApplication>
#else
#include "platform/recorder/Recorder.h"
#endif

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A scratch directory for the scripts, client_log.txt and engine_log.txt, removed at exit.
struct Scratch {
  Scratch() {
    char pattern[] = "/tmp/kanvo_bench_script.XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    path = pattern;
    fs::current_path(path);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

Scratch& scratch() {
  static Scratch directory;
  return directory;
}

// A script size: a number of request lines, or (lines 0) a number of megabytes; and the
// iterations of one repetition. They are fixed: with interleaved repetitions the library would
// choose them from one first run, and one stall of the shared machine there would leave a
// measure with a single iteration.
struct Size {
  const char* label;
  long lines;
  int megabytes;
  int iterations;
};

constexpr Size sizes[] = {
    {"1_line", 1, 0, 10000},       {"10_lines", 10, 0, 10000},     {"100_lines", 100, 0, 5000},
    {"1000_lines", 1000, 0, 1000}, {"10000_lines", 10000, 0, 100}, {"1_MB", 0, 1, 20},
    {"10_MB", 0, 10, 3},           {"100_MB", 0, 100, 1}};

// The script of \p size, written once: the header, then short requests.
std::string scriptOf(const Size& size) {
  const std::string path = (scratch().path / (std::string(size.label) + ".kvs")).string();
  if (fs::exists(path)) return path;
  std::ofstream out(path, std::ios::binary);
  out << "Kanvo script file\n";
  const size_t target = static_cast<size_t>(size.megabytes) << 20;
  size_t written = 18;
  char line[64];
  for (unsigned i = 0; size.lines > 0 ? i < static_cast<unsigned>(size.lines) : written < target;
       ++i) {
    const int n = std::snprintf(line, sizeof line, "p%u pos %dj%d;\n", i % 97,
                                static_cast<int>(i % 200) - 100, static_cast<int>(i % 61));
    out.write(line, n);
    written += static_cast<size_t>(n);
  }
  return path;
}

// The whole file in one uninitialised buffer with a NUL after it, read with one call.
struct Whole {
  std::unique_ptr<char[]> bytes;
  size_t size = 0;
};

Whole readWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) std::abort();
  struct stat status {};
  if (::fstat(fd, &status) != 0) std::abort();
  Whole whole;
  whole.bytes.reset(new char[static_cast<size_t>(status.st_size) + 1]);
  const ssize_t got = ::read(fd, whole.bytes.get(), static_cast<size_t>(status.st_size));
  ::close(fd);
  if (got != status.st_size) std::abort();
  whole.size = static_cast<size_t>(got);
  whole.bytes[whole.size] = '\0';
  return whole;
}

// Calls \p line(start, length) for every LF-terminated line of \p whole.
template <class Line> size_t splitLines(const Whole& whole, Line line) {
  size_t lines = 0;
  const char* p = whole.bytes.get();
  const char* const end = p + whole.size;
  while (const char* lf =
             static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) {
    line(p, static_cast<size_t>(lf - p));
    p = lf + 1;
    ++lines;
  }
  return lines;
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The bytes per second, and the request lines (the header not counted) when \p lines says.
void finish(benchmark::State& state, const std::string& path, size_t lines) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(path)));
  if (lines > 0) state.counters["lines"] = static_cast<double>(lines);
}

void bareSplit(benchmark::State& state, const Size& size) {
  const std::string path = scriptOf(size);
  size_t lines = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const Whole whole = readWhole(path);
    size_t total = 0;
    lines = splitLines(whole, [&](const char*, size_t length) { total += length; });
    benchmark::DoNotOptimize(total);
    state.SetIterationTime(secondsSince(start));
  }
  finish(state, path, lines - 1);
}

void floorOf(benchmark::State& state, const Size& size) {
  const std::string path = scriptOf(size);
  std::vector<char*> kept;
  size_t lines = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    {
      const Whole whole = readWhole(path);
      lines = splitLines(whole, [&](const char* line, size_t length) {
        char* copy = new char[length + 1];
        std::memcpy(copy, line, length);
        copy[length] = '\0';
        kept.push_back(copy);
      });
    }
    state.SetIterationTime(secondsSince(start));
    for (char* copy : kept) delete[] copy;
    kept.clear();
  }
  finish(state, path, lines - 1);
}

#ifdef KANVO_BENCH_REFERENCE_ENGINE

// The reference engine as the administrator's engine; deleting it frees its queued requests.
// It is not attached, so that nothing is logged and the engine log it empties at its start
// stays empty: emptying a file that holds a line costs the file system far more than the
// opening of a short script, and would be felt in the measure although it is not timed.
struct Engine {
  Engine() : engine(new KVIfc) { theAdmin->engine = engine.get(); }
  ~Engine() { theAdmin->engine = nullptr; }
  std::unique_ptr<KVIfc> engine;
};

// What the response hook opens, and how long the opening took: the program opens scripts from
// an application's "init", inside a dispatch pass, and so does the measure.
const String* scriptToOpen = nullptr;
double openingSeconds = 0;

void openFromTheHook() {
  const Clock::time_point start = Clock::now();
  openScript(*scriptToOpen);
  openingSeconds = secondsSince(start);
}

// Opens the script from the hook of one Respond() per iteration and times the opening alone,
// or with \p whole the whole Respond(): the session log taking the pass when the hook returns,
// every request of the script among its lines.
void openFromRespond(benchmark::State& state, const Size& size, bool whole) {
  const std::string path = scriptOf(size);
  const String name(path.c_str());
  scriptToOpen = &name;
  std::unique_ptr<Engine> engine;
  for (auto _ : state) {
    engine = std::make_unique<Engine>();
    engine->engine->responseHook = openFromTheHook;
    const Clock::time_point start = Clock::now();
    // Runs no request (none is queued) and calls the hook once.
    engine->engine->Respond();
    state.SetIterationTime(whole ? secondsSince(start) : openingSeconds);
    engine.reset();
    // The result line of each opening, so that nothing accumulates.
    queueLog[2].clear();
  }
  if (!ScriptedUi::messages().empty()) state.SkipWithError("the script was refused");
  finish(state, path, 0);
}

void openScriptBench(benchmark::State& state, const Size& size) {
  openFromRespond(state, size, false);
}

void wholeRespond(benchmark::State& state, const Size& size) { openFromRespond(state, size, true); }

#else

void openScriptBench(benchmark::State& state, const Size& size) {
  const std::string path = scriptOf(size);
  const String name(path.c_str());
  const auto engine = std::make_unique<KVIfc>();
  theAdmin->attach(engine.get());
  Recorder::setRecording(false);
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    openScript(name);
    state.SetIterationTime(secondsSince(start));
    queueLog[2].clear();
  }
  theAdmin->engine = nullptr;
  Recorder::reset();
  if (!ScriptedUi::messages().empty()) state.SkipWithError("the script was refused");
  finish(state, path, 0);
}

#endif

} // namespace

int main(int argc, char** argv) {
#ifdef KANVO_BENCH_REFERENCE_ENGINE
  // The program's engine runs inside an application object; its queue posts to that loop.
  QCoreApplication application(argc, argv);
#endif
  scratch();
  ScriptedUi::setScripted(true);
  if (theAdmin == nullptr) theAdmin = new ApplAdmin;
  for (const Size& size : sizes) {
    const auto unit = size.megabytes > 0 ? benchmark::kMillisecond : benchmark::kMicrosecond;
    benchmark::RegisterBenchmark((std::string("openScript/") + size.label).c_str(), openScriptBench,
                                 size)
        ->UseManualTime()
        ->Iterations(size.iterations)
        ->Unit(unit);
#ifdef KANVO_BENCH_REFERENCE_ENGINE
    benchmark::RegisterBenchmark((std::string("wholeRespond/") + size.label).c_str(), wholeRespond,
                                 size)
        ->UseManualTime()
        ->Iterations(size.iterations)
        ->Unit(unit);
#endif
    benchmark::RegisterBenchmark((std::string("floor/") + size.label).c_str(), floorOf, size)
        ->UseManualTime()
        ->Iterations(size.iterations)
        ->Unit(unit);
    benchmark::RegisterBenchmark((std::string("bareSplit/") + size.label).c_str(), bareSplit, size)
        ->UseManualTime()
        ->Iterations(size.iterations)
        ->Unit(unit);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
