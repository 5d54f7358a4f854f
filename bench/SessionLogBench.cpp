// The session log: 100 000 lines appended to the log shown in its pane (model, filter proxy
// and list view, laid out and painted offscreen) beside appending the same lines to a bare
// vector, the nearest bound; then a filter over the 100 000 lines and one repaint of the pane
// scrolled to the newest line. Then, with logs of 1 000 to 1 000 000 lines: the first key of a
// filter (the filter text "e" over the whole log, the pane updated; a log without a cap), one
// pass of 20 lines reaching the pane (the program's log, whose cap keeps that cost from
// growing with the lines given), and the resident memory the log takes per line
// ("bytes_per_line"), as the system counts it.
#include "platform/engine/canvas/SessionLogDock.h"
#include "platform/engine/canvas/SessionLogModel.h"

#include <QApplication>
#include <QListView>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

constexpr int lineCount = 100000;

// A pass every ten lines, with responses, requests and results (some of them errors).
SessionLine lineAt(int i) {
  switch (i % 10) {
  case 0: return {SessionLine::Kind::Pass, "19:00:00.123"};
  case 1: return {SessionLine::Kind::Response, "pivot"};
  case 2: return {SessionLine::Kind::Response, std::to_string(i) + "j4"};
  case 3: return {SessionLine::Kind::Request, "oscar orient 3j4 0;"};
  case 4: return {SessionLine::Kind::Request, "hand figure 0 60j80;"};
  case 5: return {SessionLine::Kind::Result, "Error: unknown operation 'x' in 'a x'"};
  default: return {SessionLine::Kind::Log, "Client application begins: myApp"};
  }
}

struct ShownLog {
  QMainWindow window;
  SessionLogModel log;
  SessionLogDock* dock;
  explicit ShownLog(size_t lineCap = SessionLogModel::defaultLineCap)
      : log(lineCap), dock(new SessionLogDock(log, &window)) {
    window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    window.resize(600, 800);
    window.show();
    QCoreApplication::processEvents();
  }
};

void appendToThePane(benchmark::State& state) {
  for (auto _ : state) {
    ShownLog shown;
    for (int i = 0; i < lineCount; ++i) shown.log.append(lineAt(i));
    QCoreApplication::processEvents(); // the view follows the newest line and repaints
    benchmark::DoNotOptimize(shown.dock->list().model()->rowCount());
  }
  state.SetItemsProcessed(state.iterations() * lineCount);
}

void appendToAVector(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<SessionLine> lines;
    for (int i = 0; i < lineCount; ++i) lines.push_back(lineAt(i));
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetItemsProcessed(state.iterations() * lineCount);
}

void filterTheFullPane(benchmark::State& state) {
  ShownLog shown;
  for (int i = 0; i < lineCount; ++i) shown.log.append(lineAt(i));
  QCoreApplication::processEvents();
  bool on = false;
  for (auto _ : state) {
    shown.dock->setFilter(on ? "" : "error");
    on = !on;
    QCoreApplication::processEvents();
  }
}

void repaintTheFullPane(benchmark::State& state) {
  ShownLog shown;
  for (int i = 0; i < lineCount; ++i) shown.log.append(lineAt(i));
  QCoreApplication::processEvents();
  for (auto _ : state) benchmark::DoNotOptimize(shown.dock->grab());
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The process's resident size, as the system counts it (/proc/self/statm): what the lines cost
// the machine, their allocator's spare room and its pages included, not only the bytes asked for.
size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// A shown log of \p lines lines, and the resident memory its lines took, per line.
std::unique_ptr<ShownLog> shownLogOf(int64_t lines, size_t lineCap, double& bytesPerLine) {
  auto shown = std::make_unique<ShownLog>(lineCap);
  const size_t before = residentBytes();
  for (int64_t i = 0; i < lines; ++i)
    shown->log.store(lineAt(static_cast<int>(i)).kind, lineAt(static_cast<int>(i)).text);
  shown->log.announce();
  QCoreApplication::processEvents();
  bytesPerLine = static_cast<double>(residentBytes() - before) / static_cast<double>(lines);
  return shown;
}

void firstFilterKey(benchmark::State& state) {
  double bytesPerLine = 0;
  // A log that holds every line given, beyond the program's cap: the filter at its largest.
  const auto shown = shownLogOf(state.range(0), static_cast<size_t>(state.range(0)), bytesPerLine);
  for (auto _ : state) {
    shown->dock->setFilter("");
    QCoreApplication::processEvents();
    const Clock::time_point start = Clock::now();
    shown->dock->setFilter("e");
    QCoreApplication::processEvents();
    state.SetIterationTime(secondsSince(start));
  }
  state.counters["bytes_per_line"] = bytesPerLine;
}

void passAtLogSize(benchmark::State& state) {
  double bytesPerLine = 0;
  // The program's log: beyond its cap, the oldest lines go.
  const auto shown = shownLogOf(state.range(0), SessionLogModel::defaultLineCap, bytesPerLine);
  int i = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (int line = 0; line < 20; ++line, ++i) shown->log.store(lineAt(i).kind, lineAt(i).text);
    shown->log.announce();
    QCoreApplication::processEvents();
    state.SetIterationTime(secondsSince(start));
  }
}

} // namespace

BENCHMARK(firstFilterKey)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(passAtLogSize)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(appendToThePane)->Unit(benchmark::kMillisecond);
BENCHMARK(appendToAVector)->Unit(benchmark::kMillisecond);
BENCHMARK(filterTheFullPane)->Unit(benchmark::kMillisecond);
BENCHMARK(repaintTheFullPane)->Unit(benchmark::kMillisecond);

// The application object lives in main: made as a function's static, it was destroyed after
// the toolkit's own statics at exit, and the program crashed on its way out.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
