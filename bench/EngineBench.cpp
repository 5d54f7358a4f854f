// The reference engine: statements interpreted per second beside cutting the same requests
// into statements (the interpreter's own first step, its nearest bound), and one full repaint
// of the tesseract picture offscreen beside painting the same lines with bare QPainter calls.
//
// The tesseract picture is the one the program shows: the real engine, the administrator and
// the demonstration applications, tessApp selected in demo/ so that its "init" opens
// tessApp.kvs and sends its figure.
#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/PictureRenderer.h"
#include "platform/engine/model/ErrorRecord.h"
#include "platform/engine/model/Interpreter.h"
#include "platform/engine/model/Picture.h"
#include "platform/engine/model/Scene.h"
#include "platform/engine/model/Tokenizer.h"
#include "platform/engine/model/ViewMapping.h"
#include "platform/framework/ScriptedUi.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

namespace fs = std::filesystem;

// The statements of the demonstration scripts, and a mix of the words the applications send.
std::string requestOf(int statements) {
  std::vector<std::string> lines;
  for (const char* name : {"myApp.kvs", "splineApp.kvs", "tessApp.kvs"}) {
    std::ifstream in(fs::path(KANVO_SOURCE_DIR) / "demo" / name);
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) lines.push_back(line);
  }
  lines.push_back("p7 pos 12j-40, colour red, scale 2;");
  lines.push_back("p8 figure 0j0 10j0 10j10 0j10 0j0, style dot;");
  lines.push_back("oscar orient 3j4 W;");
  lines.push_back("p9 text \"a label; with a semicolon\", vis on;");
  std::string request;
  for (int i = 0; i < statements; ++i) request += lines[static_cast<size_t>(i) % lines.size()];
  return request;
}

constexpr int statementsPerRequest = 1000;

void interpret(benchmark::State& state) {
  const std::string request = requestOf(statementsPerRequest);
  size_t errors = 0;
  for (auto _ : state) {
    Picture picture;
    Interpreter interpreter(picture);
    std::vector<std::string> results;
    interpreter.run(request, results);
    errors = results.size();
    benchmark::DoNotOptimize(picture.record.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * statementsPerRequest);
  // The request asks nothing, so any result line is an error: the measure would be wrong.
  if (errors > 0) state.SkipWithError("a statement of the request failed");
}

// A figure grown by one "+figure" statement after another, as a script that draws point by
// point does: the time per statement stays flat as the figure grows (linear overall).
void growFigure(benchmark::State& state) {
  const int statements = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Picture picture;
    Interpreter interpreter(picture);
    std::vector<std::string> results;
    interpreter.run("f figure 0j0", results);
    for (int i = 1; i < statements; ++i)
      interpreter.run("f +figure " + std::to_string(i) + "j" + std::to_string(i % 17), results);
    benchmark::DoNotOptimize(picture.find("f"));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * statements);
}

// One pass of many failing requests, each of which the session log looks up for its caret
// line: the lookups stay a handful of steps each however many failed.
void lookUpFailures(benchmark::State& state) {
  const auto failing = static_cast<uint64_t>(state.range(0));
  for (auto _ : state) {
    ErrorRecord record;
    for (uint64_t n = 1; n <= failing; ++n) (void)record.erred(n, "a wibble", {{2, 6}});
    size_t found = 0;
    for (uint64_t n = 1; n <= failing; ++n) found += record.placesOf(n).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * failing));
}

void cutIntoStatements(benchmark::State& state) {
  const std::string request = requestOf(statementsPerRequest);
  for (auto _ : state) benchmark::DoNotOptimize(Tokenizer::statements(request));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * statementsPerRequest);
}

// The program's engine with tessApp current, its requests run; made once.
KVIfc& tesseractEngine() {
  static KVIfc* engine = [] {
    static int argc = 1;
    static char name[] = "kanvo_bench_engine";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    ScriptedUi::setScripted(true);
    const fs::path scratch = fs::temp_directory_path() / "kanvo_bench_engine";
    fs::create_directories(scratch);
    fs::copy_file(fs::path(KANVO_SOURCE_DIR) / "demo" / "tessApp.kvs", scratch / "tessApp.kvs",
                  fs::copy_options::overwrite_existing);
    fs::current_path(scratch);
    auto* made = new KVIfc;
    theAdmin->attach(made);
    theAdmin->selectAppl(4);
    made->Respond();
    return made;
  }();
  return *engine;
}

// The canvas's own size and background.
constexpr int canvasWidth = 600, canvasHeight = 600;

void repaintTesseract(benchmark::State& state) {
  const KVIfc::Impl& engine = *tesseractEngine().impl;
  QImage image(canvasWidth, canvasHeight, QImage::Format_ARGB32_Premultiplied);
  const ViewMapping view = ViewMapping::fit(canvasWidth, canvasHeight);
  size_t nodes = 0;
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    const ImageStore& images = engine.images();
    const Scene scene = Scene::build(
        engine.picture(), [&images](const std::string& name) { return images.size(name); });
    PictureRenderer::paint(painter, scene, images, view);
    nodes = scene.nodes().size();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  if (nodes < 4) state.SkipWithError("the tesseract picture was not built");
}

// The bound: the same outlines, already in pixels, drawn as plain polylines.
void paintLinesOnly(benchmark::State& state) {
  const KVIfc::Impl& engine = *tesseractEngine().impl;
  const Scene scene = Scene::build(engine.picture());
  const ViewMapping view = ViewMapping::fit(canvasWidth, canvasHeight);
  std::vector<QPolygonF> lines;
  for (size_t i = 0; i < scene.nodes().size(); ++i)
    for (const Outline& outline : scene.outlines(static_cast<int>(i))) {
      QPolygonF polygon;
      for (const Vec2& p : outline.points) {
        const Vec2 pixel = view.toPixel(p);
        polygon << QPointF(pixel.x, pixel.y);
      }
      lines.push_back(polygon);
    }
  QImage image(canvasWidth, canvasHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    for (const QPolygonF& polygon : lines) painter.drawPolyline(polygon);
  }
  state.counters["polylines"] = static_cast<double>(lines.size());
}

} // namespace

BENCHMARK(interpret);
BENCHMARK(cutIntoStatements);
BENCHMARK(growFigure)->Arg(1500)->Arg(15000)->Unit(benchmark::kMillisecond);
BENCHMARK(lookUpFailures)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(repaintTesseract)->Unit(benchmark::kMicrosecond);
BENCHMARK(paintLinesOnly)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
