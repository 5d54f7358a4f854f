#pragma once

#include "client/KVIfc.h"
#include "platform/engine/canvas/CanvasView.h"
#include "tests/engine/canvas/EngineFixture.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include <string>
#include <vector>

namespace kanvo {

using Lines = std::vector<std::string>;

// CanvasFixture is an engine test whose hooks record what they see: the response lines of
// every pass (seen) and the manager hook's calls ("open", "stop"). The engine's hooks are
// plain functions, so they reach the record of the test that runs through the one pointer
// the fixture holds while it lives; nothing of the record outlives the test.
class CanvasFixture : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    running = this;
    engine->responseHook = collect;
    engine->managerHook = manager;
  }
  void TearDown() override {
    running = nullptr;
    EngineFixture::TearDown();
  }

  /// The engine of the test that runs.
  static KVIfc* hookedEngine() { return running->engine; }
  /// The response hook: every response line into seen.
  static void collect() {
    KVIfc* hooked = hookedEngine();
    for (String line = hooked->ResponseQ(); line.length() > 0; line = hooked->ResponseQ())
      running->seen.push_back(line.text());
  }
  /// The client's dispatch as far as the engine can tell: responses, then results, to the end.
  static void dispatch() {
    collect();
    while (hookedEngine()->ResultQ().length() > 0) {
    }
  }
  /// The manager hook: the call recorded.
  static bool manager(bool open) {
    running->managerCalls.push_back(open ? "open" : "stop");
    return true;
  }

  /// Pixels where one channel clearly dominates (antialiasing blends edges with the white).
  static int pixelsLike(const QImage& image, QColor colour) {
    auto dominant = [](const QColor& c) {
      const int r = c.red(), g = c.green(), b = c.blue();
      if (r + g + b < 150) return 'k';
      if (r > g + 60 && r > b + 60) return 'r';
      if (g > r + 60 && g > b + 60) return 'g';
      if (b > r + 60 && b > g + 60) return 'b';
      return '-';
    };
    const char wanted = dominant(colour);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (dominant(image.pixelColor(x, y)) == wanted) ++count;
    return count;
  }
  /// A left-button mouse event (a move when \p type says so) at \p at of \p view.
  static void mouse(CanvasView& view, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, view.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
  }
  /// A left-button click (press and release) at \p at of \p view.
  static void click(CanvasView& view, QPointF at) {
    mouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, at, Qt::NoButton);
  }

  Lines seen;
  Lines managerCalls;

private:
  static inline CanvasFixture* running = nullptr;
};

} // namespace kanvo
