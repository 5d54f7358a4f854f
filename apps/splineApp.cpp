// The spline application: keeps two tangents, a mode and two slider values, and sends the
// engine a cubic spline built from the tangents whenever one of them may have changed. Picks
// re-aim a tangent only in the end mode; slider readings either set the third coordinate of
// both tangents or, in the second slider's mode, the fill spacing. The state is never reset.

#include "apps/ApplOrder.h"
#include "apps/Statement.h"
#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "client/Script.h"
#include "core/Points.h"
#include "core/String.h"

#include <cstdint>
#include <ostream>

namespace kanvo {

namespace {

// The modes the four mode responses switch between; only modeEnd lets a pick act.
constexpr std::int32_t modeSlider1 = 0;
constexpr std::int32_t modeSlider2 = 1;
constexpr std::int32_t modeCubic = 2;
constexpr std::int32_t modeEnd = 3;

// The tangents' anchors lie at x = -20 and x = +20, as the two tangent figures say.
constexpr double anchorX = 20;
constexpr double tangentFactor = 0.18;
constexpr double depthFactor = 7.2;
constexpr double readingFactor = 0.1;
constexpr double scaleHeight = 1.0;
constexpr double tileFactor = 5.0;

// The application's state, constant-initialised so that it is in place before anything runs.
std::int32_t splineMode = modeEnd;
V3 tangent1{1, 1, 1};
V3 tangent2{1, -1, 1};
double thermValue = 0;
double tileValue = 2.5;

void sendSpline() {
  const String parameters = "20 " + tangent1.text() + " " + tangent2.text();
  clientLog << "Spline " << parameters.text() << std::endl;
  sendStatement("cubic spline " + parameters);
}

void init(const String&) {
  openScript("splineApp.kvs");
  sendSpline();
}

void slider1(const String&) { splineMode = modeSlider1; }
void slider2(const String&) { splineMode = modeSlider2; }
void cubic(const String&) { splineMode = modeCubic; }
void end(const String&) { splineMode = modeEnd; }

void pick(const String& argument) {
  const VR picked(argument);
  if (splineMode != modeEnd) return;
  // The figure gets the picked text as it came; the tangent is measured from its anchor.
  if (picked.x < 0) {
    sendStatement("tang1 figure -20 " + argument);
    tangent1 = V3{tangentFactor * (picked.x + anchorX), tangentFactor * picked.y,
                  depthFactor * thermValue};
  } else {
    sendStatement("tang2 figure  20 " + argument);
    tangent2 = V3{tangentFactor * (picked.x - anchorX), tangentFactor * picked.y,
                  depthFactor * thermValue};
  }
  sendSpline();
}

void therm(const String& argument) {
  const VR reading(argument);
  const VR scale(readingFactor * reading.x, scaleHeight);
  if (splineMode == modeSlider2) {
    sendStatement("thscale2 scale " + scale.text());
    tileValue = tileFactor * scale.x;
    sendStatement("cubic tile " + String(tileValue));
  } else {
    sendStatement("thscale1 scale " + scale.text());
    thermValue = scale.x;
    tangent1.z = depthFactor * scale.x;
    tangent2.z = depthFactor * scale.x;
  }
  sendSpline();
}

[[gnu::init_priority(applOrder::splineApp)]] Appl application("splineApp");
[[gnu::init_priority(applOrder::splineApp)]] Sub initSub("init", init);
[[gnu::init_priority(applOrder::splineApp)]] Sub pickSub("pick", pick);
[[gnu::init_priority(applOrder::splineApp)]] Sub slider1Sub("slider1", slider1);
[[gnu::init_priority(applOrder::splineApp)]] Sub slider2Sub("slider2", slider2);
[[gnu::init_priority(applOrder::splineApp)]] Sub cubicSub("cubic", cubic);
[[gnu::init_priority(applOrder::splineApp)]] Sub endSub("end", end);
[[gnu::init_priority(applOrder::splineApp)]] Sub thermSub("therm", therm);

} // namespace

} // namespace kanvo
