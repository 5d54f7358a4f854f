// The image frame application: sets up a clipping frame that shows a bitmap, and moves the
// frame to a position computed from each "frame" response's point and the engine's answer to
// the frame position query. It keeps no state between responses and checks nothing.

#include "apps/ApplOrder.h"
#include "apps/Statement.h"
#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "core/Points.h"
#include "core/String.h"

namespace kanvo {

namespace {

// Half the frame's size: the frame is moved back by it toward the centre of the picture.
constexpr double frameHalfWidth = 7;
constexpr double frameHalfHeight = 13;

void init(const String&) {
  loadImage("Cat3.bmp");
  sendStatement("root link frame");
  sendStatement("frame locate 0, link cat, window 7j13");
  sendStatement("cat det off, image " + String("Cat3").enclosed('"', '"'));
}

void frame(const String& argument) {
  // Only the leading integer of the answer counts, and it is added to both coordinates.
  const double n = queryResults("frame pos").toInt();
  const VR picked(argument);
  const double dx = picked.x > 0 ? -frameHalfWidth : frameHalfWidth;
  const double dy = picked.y > 0 ? -frameHalfHeight : frameHalfHeight;
  const VR moved(n + picked.x + dx, n + picked.y + dy);
  sendStatement("frame pos " + moved.text());
}

[[gnu::init_priority(applOrder::slinkApp)]] Appl application("slinkApp");
[[gnu::init_priority(applOrder::slinkApp)]] Sub initSub("init", init);
[[gnu::init_priority(applOrder::slinkApp)]] Sub frameSub("frame", frame);

} // namespace

} // namespace kanvo
