// openScript on scripts of 1, 10 and 100 MB of short requests, beside the bare bound: read the
// whole file and split it at LF. A second bound adds the one heap copy per line that a request
// needs anyway, and a third runs the recording engine's RequestQ alone over the same lines, so
// that what openScript itself adds can be told from what the engine does with a request.
//
// The recording engine keeps every call it sees. It runs two ways here: drained (every call
// recorded, the record emptied after each call through its observer, so memory stays flat) and
// silent (recording switched off, so RequestQ costs next to nothing and what is left is
// openScript's own work).
#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "client/Script.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/recorder/Recorder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A scratch directory for the scripts and client_log.txt, removed at exit.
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

// The script of \p megabytes MB: the header, then short requests as the applications write
// them ("p17 pos 12j-40;"), made once per size.
std::string scriptOf(int megabytes) {
  std::string name = "s";
  name += std::to_string(megabytes);
  name += ".kvs";
  const std::string path = (scratch().path / name).string();
  if (fs::exists(path)) return path;
  std::ofstream out(path, std::ios::binary);
  out << "Kanvo script file\n";
  const size_t target = static_cast<size_t>(megabytes) << 20;
  size_t written = 18;
  char line[64];
  for (unsigned i = 0; written < target; ++i) {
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
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) std::abort();
  std::fseek(file, 0, SEEK_END);
  const long length = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  Whole whole;
  whole.bytes.reset(new char[static_cast<size_t>(length) + 1]);
  whole.size = std::fread(whole.bytes.get(), 1, static_cast<size_t>(length), file);
  std::fclose(file);
  whole.bytes[whole.size] = '\0';
  return whole;
}

// Calls \p line(start, length) for every LF-terminated line of \p bytes.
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

// An administrator with a recording engine attached. Drained: every call is recorded and the
// record emptied after it; silent: the recorder records nothing.
enum class Record { drained, silent };

class Engine {
public:
  explicit Engine(Record mode = Record::drained) {
    scratch();
    ScriptedUi::setScripted(true);
    if (theAdmin == nullptr) theAdmin = new ApplAdmin;
    engine = std::make_unique<KVIfc>();
    theAdmin->attach(engine.get());
    Recorder::onCall([](const std::string&, const std::string&) { Recorder::clearCalls(); });
    Recorder::setRecording(mode == Record::drained);
  }
  ~Engine() {
    theAdmin->engine = nullptr;
    Recorder::reset();
  }
  std::unique_ptr<KVIfc> engine;
};

void setBytes(benchmark::State& state, const std::string& path) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(path)));
}

void openScriptBench(benchmark::State& state, Record mode) {
  const std::string path = scriptOf(static_cast<int>(state.range(0)));
  Engine engine(mode);
  const String name(path.c_str());
  for (auto _ : state) {
    openScript(name);
    // The result line and the opened-script log line of each run, so nothing accumulates.
    queueLog[2].clear();
  }
  if (!ScriptedUi::messages().empty()) state.SkipWithError("the script was refused");
  setBytes(state, path);
}

void bareSplit(benchmark::State& state) {
  const std::string path = scriptOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const Whole bytes = readWhole(path);
    size_t total = 0;
    const size_t lines = splitLines(bytes, [&](const char*, size_t length) { total += length; });
    benchmark::DoNotOptimize(total);
    benchmark::DoNotOptimize(lines);
  }
  setBytes(state, path);
}

void splitAndCopy(benchmark::State& state) {
  const std::string path = scriptOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const Whole bytes = readWhole(path);
    splitLines(bytes, [](const char* start, size_t length) {
      char* copy = new char[length + 1];
      std::memcpy(copy, start, length);
      copy[length] = '\0';
      benchmark::DoNotOptimize(copy);
      delete[] copy;
    });
  }
  setBytes(state, path);
}

// The engine side alone: RequestQ for every line of the same script, the Strings made first.
void recorderAlone(benchmark::State& state, Record mode) {
  const std::string path = scriptOf(static_cast<int>(state.range(0)));
  Engine engine(mode);
  std::vector<String> requests;
  const Whole bytes = readWhole(path);
  splitLines(bytes, [&](const char* start, size_t length) {
    requests.emplace_back(start, static_cast<int>(length));
  });
  for (auto _ : state) {
    for (const String& request : requests) engine.engine->RequestQ(request);
  }
  setBytes(state, path);
}

} // namespace

BENCHMARK_CAPTURE(openScriptBench, drained, Record::drained)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openScriptBench, silent, Record::silent)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bareSplit)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(splitAndCopy)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(recorderAlone, drained, Record::drained)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(recorderAlone, silent, Record::silent)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
