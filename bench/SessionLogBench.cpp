// The session log: 100 000 lines appended to the log shown in its pane (model, filter proxy
// and list view, laid out and painted offscreen) beside appending the same lines to a bare
// vector, the nearest bound; then a filter over the 100 000 lines and one repaint of the pane
// scrolled to the newest line.
#include "platform/engine/canvas/SessionLogDock.h"
#include "platform/engine/canvas/SessionLogModel.h"

#include <QApplication>
#include <QListView>
#include <QMainWindow>

#include <benchmark/benchmark.h>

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

QApplication& application() {
  static int argc = 1;
  static char name[] = "kanvo_bench_session_log";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

struct ShownLog {
  QMainWindow window;
  SessionLogModel log;
  SessionLogDock* dock;
  ShownLog() : dock(new SessionLogDock(log, &window)) {
    window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    window.resize(600, 800);
    window.show();
    QCoreApplication::processEvents();
  }
};

void appendToThePane(benchmark::State& state) {
  application();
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
  application();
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
  application();
  ShownLog shown;
  for (int i = 0; i < lineCount; ++i) shown.log.append(lineAt(i));
  QCoreApplication::processEvents();
  for (auto _ : state) benchmark::DoNotOptimize(shown.dock->grab());
}

} // namespace

BENCHMARK(appendToThePane)->Unit(benchmark::kMillisecond);
BENCHMARK(appendToAVector)->Unit(benchmark::kMillisecond);
BENCHMARK(filterTheFullPane)->Unit(benchmark::kMillisecond);
BENCHMARK(repaintTheFullPane)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
