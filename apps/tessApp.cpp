// The tesseract application: shows the four-dimensional cube, turns its projection towards a
// fixed direction, a picked point or a small step further, animates the view and switches a
// stereo setting. Its direction and stereo flag live for the whole run and are never reset.

#include "apps/ApplOrder.h"
#include "apps/Statement.h"
#include "apps/Tesseract.h"
#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "client/Script.h"
#include "core/Points.h"
#include "core/String.h"

namespace kanvo {

namespace {

const VR rotateDirection(10, 2);
constexpr double handFactor = 10;
constexpr double turnStep = 0.1;
constexpr int animationPosts = 20;
constexpr float animationStep = 0.1f;
const VX animationPoint{-2, 3};
constexpr int stereoScale = 5;
constexpr int flatScale = 10;

[[gnu::init_priority(applOrder::tessApp)]] Tesseract cube;
bool stereoOn = false;

void init(const String&) {
  openScript("tessApp.kvs");
  cube.sendFigure();
}

void rotate4D(const String&) {
  cube.setDirection(rotateDirection);
  cube.sendFigure();
}

// A point of length zero moves the hand to the origin but leaves the direction as it was
// (Tesseract::setDirection keeps it), so the figure is sent unchanged.
void pivot(const String& argument) {
  const VR point(argument);
  sendStatement("hand figure 0 " + VR(handFactor * point.x, handFactor * point.y).text());
  cube.setDirection(point);
  cube.sendFigure();
}

void animate(const String&) {
  for (int i = 0; i < animationPosts; ++i) postPoint(animationPoint, animationStep);
}

// The turned direction goes to "pivot" as its three-decimal text, so every step is rounded
// to what the text holds before it is normalised again.
void trig(const String&) {
  const VR& u = cube.direction();
  pivot(VR(u.x - turnStep * u.y, u.y + turnStep * u.x).text());
}

void stereo(const String&) {
  stereoOn = !stereoOn;
  sendStatement(String("stereo state ") + (stereoOn ? "Stereo" : "noStereo"));
  sendStatement(String("tess persp ") + (stereoOn ? "120 12" : "nil"));
  sendStatement("tess scale " + String(stereoOn ? stereoScale : flatScale));
}

[[gnu::init_priority(applOrder::tessApp)]] Appl application("tessApp");
[[gnu::init_priority(applOrder::tessApp)]] Sub initSub("init", init);
[[gnu::init_priority(applOrder::tessApp)]] Sub rotateSub("Rotate_4D", rotate4D);
[[gnu::init_priority(applOrder::tessApp)]] Sub pivotSub("pivot", pivot);
[[gnu::init_priority(applOrder::tessApp)]] Sub animateSub("Animate", animate);
[[gnu::init_priority(applOrder::tessApp)]] Sub trigSub("trig", trig);
[[gnu::init_priority(applOrder::tessApp)]] Sub stereoSub("Stereo", stereo);

} // namespace

} // namespace kanvo
