// Painting large pictures: the canvas's own repaint of N circles, lines or texts (and a mix of
// the three) beside QPainter drawing the same shapes straight, and one frame of a drag on such
// a picture beside a full repaint of it.
//
// The picture is built with the engine's statements, each element a sub-picture of root at a
// fixed pseudo-random place, and shown in a real canvas window (offscreen) of 600 x 600 pixels.
// "repaint" is CanvasView::render: the background and the picture exactly as a paint event
// draws them, on every core from 20 000 elements on (TilePainter). "qpainter" draws the same
// shapes, already in pixels, with the pen, font and colour the canvas uses, one QPainter call each
// (drawEllipse, drawLine, drawText). "dragFrame" sends one mouse move to a dragged element and
// processes events until the canvas has painted; "fullFrame" asks the canvas for a whole repaint
// and processes events the same way. Each paint event is counted, so a frame that painted nothing
// is an error.
#include "client/KVIfc.h"
#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/framework/ScriptedUi.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

namespace fs = std::filesystem;

enum class Kind { circles, lines, texts, mix };

constexpr int side = 600;
constexpr double pixelsPerUnit = side / 200.0;
constexpr double textHeight = 7; // the engine's text height, in units

// One element, in root units.
struct Element {
  Kind kind;
  double x, y, size;
  const char* colour;
  QColor qcolour;
};

// A small generator of its own, so that every run draws the same picture.
class Sequence {
public:
  double next(double low, double high) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return low + (high - low) * static_cast<double>(state >> 11) / 9007199254740992.0;
  }

private:
  std::uint64_t state = 42;
};

std::vector<Element> elements(Kind kind, int count) {
  static const std::pair<const char*, QColor> colours[] = {
      {"red", QColor(220, 0, 0)}, {"blue", QColor(0, 0, 230)}, {"darkgreen", QColor(0, 100, 0)}};
  Sequence random;
  std::vector<Element> out;
  for (int i = 0; i < count; ++i) {
    const Kind k = kind == Kind::mix ? static_cast<Kind>(i % 3) : kind;
    const auto& [name, colour] = colours[i % 3];
    out.push_back({k, random.next(-95, 95), random.next(-95, 95), random.next(1, 6), name, colour});
  }
  return out;
}

std::string requestOf(const std::vector<Element>& shapes) {
  std::string links = "root link";
  std::string request;
  for (size_t i = 0; i < shapes.size(); ++i) {
    const Element& e = shapes[i];
    const std::string name = "e" + std::to_string(i);
    links += " " + name;
    request += name + " pos " + std::to_string(e.x) + "j" + std::to_string(e.y) + ", colour " +
               e.colour + ", ";
    if (e.kind == Kind::circles) request += "circle " + std::to_string(e.size) + ";";
    if (e.kind == Kind::lines)
      request += "figure -" + std::to_string(e.size) + "j0 " + std::to_string(e.size) + "j" +
                 std::to_string(e.size / 2) + ";";
    if (e.kind == Kind::texts) request += "text \"n" + std::to_string(i) + "\";";
  }
  return links + ";" + request;
}

QApplication& application() {
  static QApplication* made = [] {
    static int argc = 1;
    static char name[] = "kanvo_bench_paint";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* app = new QApplication(argc, argv);
    ScriptedUi::setScripted(true);
    const fs::path scratch = fs::temp_directory_path() / "kanvo_bench_paint";
    fs::create_directories(scratch);
    fs::current_path(scratch);
    return app;
  }();
  return *made;
}

// Counts the paint events of one widget.
class Paints : public QObject {
public:
  explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
  long count = 0;
};

// The engine with the picture of \p count elements of \p kind, and its canvas window shown.
struct Canvas {
  Canvas(Kind kind, int count, const std::string& extra = "") {
    application();
    engine = std::make_unique<KVIfc>();
    const std::string request = requestOf(elements(kind, count)) + extra;
    engine->Query(String(request.c_str()));
    window = std::make_unique<CanvasWindow>(*engine->impl);
    window->show();
    view().resize(side, side);
    settle();
  }
  CanvasView& view() { return window->view(); }
  static void settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }
  std::unique_ptr<KVIfc> engine;
  std::unique_ptr<CanvasWindow> window;
};

void repaint(benchmark::State& state, Kind kind, int count) {
  Canvas canvas(kind, count);
  for (auto _ : state) benchmark::DoNotOptimize(canvas.view().render(1).constBits());
}

void qpainter(benchmark::State& state, Kind kind, int count) {
  application();
  const std::vector<Element> shapes = elements(kind, count);
  QFont font;
  font.setPixelSize(static_cast<int>(textHeight * pixelsPerUnit + 0.5));
  std::vector<QString> texts;
  for (size_t i = 0; i < shapes.size(); ++i) texts.push_back("n" + QString::number(i));
  for (auto _ : state) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (size_t i = 0; i < shapes.size(); ++i) {
      const Element& e = shapes[i];
      const QPointF at(side / 2.0 + e.x * pixelsPerUnit, side / 2.0 - e.y * pixelsPerUnit);
      const double r = e.size * pixelsPerUnit;
      if (e.kind == Kind::texts) {
        painter.setFont(font);
        painter.setPen(e.qcolour);
        painter.drawText(
            QRectF(at.x() - 2000, at.y() - font.pixelSize(), 4000, 2 * font.pixelSize()),
            Qt::AlignCenter, texts[i]);
        continue;
      }
      painter.setPen(QPen(e.qcolour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.setBrush(Qt::NoBrush);
      if (e.kind == Kind::circles)
        painter.drawEllipse(at, r, r);
      else
        painter.drawLine(at + QPointF(-r, 0), at + QPointF(r, -r / 2));
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

// One mouse move over the canvas with the left button down.
void move(CanvasView& view, QEvent::Type type, QPointF at) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons buttons =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, view.mapToGlobal(at), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &event);
}

void dragFrame(benchmark::State& state) {
  // The dragged circle lies on top of the mix, in the middle of the canvas.
  Canvas canvas(Kind::mix, static_cast<int>(state.range(0)),
                "root +link knob; knob circle 4, drag on, colour red;");
  CanvasView& view = canvas.view();
  const auto at = view.pixelOn("knob");
  if (!at) return state.SkipWithError("the dragged circle is not on the canvas");
  Paints paints(&view);
  move(view, QEvent::MouseButtonPress, *at);
  long frames = 0;
  for (auto _ : state) {
    const double dx = frames % 2 == 0 ? 6 : 0;
    move(view, QEvent::MouseMove, *at + QPointF(dx, 3));
    Canvas::settle();
    ++frames;
  }
  move(view, QEvent::MouseButtonRelease, *at);
  if (paints.count < frames) state.SkipWithError("a drag frame painted nothing");
}

void fullFrame(benchmark::State& state) {
  Canvas canvas(Kind::mix, static_cast<int>(state.range(0)),
                "root +link knob; knob circle 4, drag on, colour red;");
  CanvasView& view = canvas.view();
  Paints paints(&view);
  long frames = 0;
  for (auto _ : state) {
    view.update();
    Canvas::settle();
    ++frames;
  }
  if (paints.count < frames) state.SkipWithError("a full frame painted nothing");
}

} // namespace

int main(int argc, char** argv) {
  const std::pair<const char*, Kind> kinds[] = {{"circles", Kind::circles},
                                                {"lines", Kind::lines},
                                                {"texts", Kind::texts},
                                                {"mix", Kind::mix}};
  for (auto* measure : {&repaint, &qpainter})
    for (const int n : {10000, 100000, 1000000})
      for (const auto& [name, kind] : kinds) {
        // A million of each kind would take long to build; circles and the mix show it.
        if (n == 1000000 && kind != Kind::circles && kind != Kind::mix) continue;
        const std::string title = std::string(measure == &repaint ? "repaint" : "qpainter") + "/" +
                                  name + "/" + std::to_string(n);
        benchmark::RegisterBenchmark(title.c_str(), *measure, kind, n)
            ->Unit(benchmark::kMillisecond);
      }
  benchmark::RegisterBenchmark("dragFrame", dragFrame)->Arg(10000)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("fullFrame", fullFrame)->Arg(10000)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
