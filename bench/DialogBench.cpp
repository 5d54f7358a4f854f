// What a person waits for after a pass of N responses with the Client Manager dialog open: the
// dispatch pass, the dialog's refresh of its lists and its request box, and the layout and
// paint that follow, until the Response Q and Result lists have painted. The real dialog runs
// offscreen on the recording engine (its record off).
//
// Every other response line names the method "move" of the current application, which sends
// one queued request and adds one result line, so 1000 responses fill the Response Q list with
// 1000 lines, the request box with 500 and the Result list with 500. Two times are reported
// per pass, as counters of the manual time: "refresh" up to the return of the pass (the lists
// filled), "paint" from there until both lists have painted.
#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "manager/ClientManagerInstall.h"
#include "manager/RunKanvoApp.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/help/HelpMgr.h"
#include "platform/recorder/Recorder.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

using Clock = std::chrono::steady_clock;

void move(const String& argument) {
  Appl::sendRequest("oscar pos " + argument + ";", false);
  addResult("moved " + argument);
}

Appl benchAppl("bench");
Sub moveMethod("move", move);

// The dialog loads its icon through the program's application object.
CRunKanvoApp program;

std::vector<std::string> responses(int64_t count) {
  std::vector<std::string> lines;
  for (int64_t i = 0; i < count; ++i)
    lines.push_back(i % 2 == 0 ? "move" : std::to_string(i) + "j4");
  return lines;
}

// Counts the paint events of one widget.
class PaintCounter : public QObject {
public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

QWidget* openDialog() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == "dialog102" && window->isVisible()) return window;
  return nullptr;
}

QListWidget* listOf(QWidget* dialog, int id) {
  return dialog->findChild<QListWidget*>(QString::number(id));
}

void settle() {
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

double seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

void passWithDialog(benchmark::State& state) {
  const std::vector<std::string> lines = responses(state.range(0));
  QWidget* const dialog = openDialog();
  if (dialog == nullptr) {
    state.SkipWithError("the dialog did not open");
    return;
  }
  QListWidget* const responseList = listOf(dialog, 1013);
  QListWidget* const resultList = listOf(dialog, 1004);
  PaintCounter responsePaints(responseList->viewport());
  PaintCounter resultPaints(resultList->viewport());
  double refresh = 0, paint = 0;
  bool painted = true;
  for (auto _ : state) {
    responsePaints.paints = resultPaints.paints = 0;
    const Clock::time_point start = Clock::now();
    Recorder::queueResponses(lines);
    onResponses();
    const Clock::time_point filled = Clock::now();
    const Clock::time_point giveUp = filled + std::chrono::seconds(10);
    while ((responsePaints.paints == 0 || resultPaints.paints == 0) && Clock::now() < giveUp)
      QCoreApplication::processEvents();
    const Clock::time_point done = Clock::now();
    painted = painted && responsePaints.paints > 0 && resultPaints.paints > 0;
    state.SetIterationTime(seconds(start, done));
    refresh += seconds(start, filled);
    paint += seconds(filled, done);
    // Whatever the loop still holds (later layout batches) runs before the next pass.
    settle();
  }
  if (!painted) state.SkipWithError("the lists did not paint");
  if (responseList->count() != static_cast<int>(lines.size()))
    state.SkipWithError("the Response Q list does not hold the pass's lines");
  const auto perPass = [&](double total) {
    return benchmark::Counter(total * 1e3 / static_cast<double>(state.iterations()));
  };
  state.counters["refresh_ms"] = perPass(refresh);
  state.counters["paint_ms"] = perPass(paint);
}

} // namespace

int main(int argc, char** argv) {
  char pattern[] = "/tmp/kanvo_bench_dialog.XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path scratch = pattern;
  std::filesystem::current_path(scratch);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ScriptedUi::setScripted(true);
  HelpMgr::setViewerEnabled(false);
  installClientManager();
  {
    KVIfc engine;
    theAdmin->attach(&engine);
    Recorder::setRecording(false);
    theAdmin->selectAppl(0);
    engine.managerHook(true);
    settle();

    benchmark::RegisterBenchmark("passWithDialog", passWithDialog)
        ->Arg(1)
        ->Arg(10)
        ->Arg(100)
        ->Arg(1000)
        ->Arg(10000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    releaseClientManager();
    if (theAdmin != nullptr) engine.managerHook(false);
  }
  std::error_code ignored;
  std::filesystem::current_path("/");
  std::filesystem::remove_all(scratch, ignored);
  return 0;
}
