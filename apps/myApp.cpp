// The figure application: re-aims the figure "oscar" at a picked point, moves "hand" after it,
// switches the sub-picture "pivot" on and off, animates, and deselects itself. It keeps no
// state of its own; everything it needs comes from the response argument and the engine.

#include "apps/ApplOrder.h"
#include "apps/Statement.h"
#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "client/Script.h"
#include "core/Points.h"
#include "core/String.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kanvo {

namespace {

constexpr int handScale = 20;
constexpr double turnStep = 0.1;
constexpr int animationPosts = 5;
constexpr float animationFactor = 0.4f;
const VX animationPoint{-2, 3};

const char* const orientQuery = "oscar orient";
const char* const orientPrefix = "oscar orient ";
const char* const handPrefix = "hand figure 0 ";

// The whole part of \p value (toward zero) times \p factor, held inside the integer point's
// range so that an absurd coordinate in a response cannot overflow it.
std::int32_t scaledWholePart(double value, int factor) {
  const double scaled = std::trunc(value) * factor;
  if (std::isnan(scaled)) return 0;
  return static_cast<std::int32_t>(std::clamp(scaled, -2147483648.0, 2147483647.0));
}

void init(const String&) {
  traceQueues = true;
  openScript("myApp.kvs");
}

void oscar(const String&) {
  addResult("Pivot now shown");
  sendStatement("pivot vis on");
}

void pivot(const String& argument) {
  const String orientation = queryResults(orientQuery);
  sendStatement(orientPrefix + argument + " " + orientation.word(1));
  // The hand follows the whole part of the point, truncated toward zero.
  const VR point(argument);
  const VX hand{scaledWholePart(point.x, handScale), scaledWholePart(point.y, handScale)};
  sendStatement(handPrefix + hand.text());
}

void noPivot(const String&) { sendStatement("pivot vis off"); }

void animate(const String&) {
  for (int i = 0; i < animationPosts; ++i) postPoint(animationPoint, animationFactor);
}

void showPivot(const String&) { sendStatement("pivot vis on"); }

void close(const String&) { theAdmin->selectAppl(-1); }

void trig(const String&) {
  const String orientation = queryResults(orientQuery);
  const VR axis(orientation.word(0));
  // Both coordinates from the old ones; the length grows a little at each step on purpose.
  const VR turned(axis.x - turnStep * axis.y, axis.y + turnStep * axis.x);
  sendStatement(orientPrefix + turned.text() + " " + orientation.word(1));
}

[[gnu::init_priority(applOrder::myApp)]] Appl application("myApp");
[[gnu::init_priority(applOrder::myApp)]] Sub initSub("init", init);
[[gnu::init_priority(applOrder::myApp)]] Sub oscarSub("oscar", oscar);
[[gnu::init_priority(applOrder::myApp)]] Sub pivotSub("pivot", pivot);
[[gnu::init_priority(applOrder::myApp)]] Sub noPivotSub("Nopivot", noPivot);
[[gnu::init_priority(applOrder::myApp)]] Sub animateSub("Animate", animate);
[[gnu::init_priority(applOrder::myApp)]] Sub showPivotSub("Pivot", showPivot);
[[gnu::init_priority(applOrder::myApp)]] Sub closeSub("Close", close);
[[gnu::init_priority(applOrder::myApp)]] Sub trigSub("trig", trig);

} // namespace

} // namespace kanvo
