/*
 * Adds posted steps to a view offset, one per timer or all in one pass. schedule() arms a
 * single-shot timer for the front step, whose callback adds it, emits moved() and calls schedule()
 * again. applyAll() emits once for the whole queue.
 */
#include "platform/engine/canvas/AnimationSteps.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kanvo {

void AnimationSteps::post(int stepX, int stepY, float seconds) {
  steps.push_back({stepX, stepY, seconds});
  if (atOnce)
    applyAll();
  else if (running && !scheduled)
    schedule();
}

void AnimationSteps::start(bool applyingAtOnce) {
  running = true;
  if (applyingAtOnce)
    applyAtOnce(true);
  else
    schedule();
}

void AnimationSteps::applyAtOnce(bool applying) {
  atOnce = applying;
  if (atOnce) applyAll();
}

void AnimationSteps::clear() {
  steps.clear();
  ++generation;
  scheduled = false;
  x = y = 0;
}

void AnimationSteps::resetOffset() { x = y = 0; }

void AnimationSteps::schedule() {
  if (steps.empty() || !running) {
    scheduled = false;
    return;
  }
  scheduled = true;
  const double seconds = steps.front().seconds;
  // NaN and infinity mean no delay, and the cap keeps the product within int: 0.25 gives 250 ms,
  // -1 gives 0.
  const int ms =
      std::isfinite(seconds) ? static_cast<int>(std::clamp(seconds, 0.0, 3600.0) * 1000) : 0;
  // Captured so that a timer armed before clear() cannot take a step posted after it.
  const int due = generation;
  QTimer::singleShot(ms, this, [this, due] {
    // A clearing in between drops the steps that were waiting.
    if (due != generation || steps.empty()) return;
    x += steps.front().x;
    y += steps.front().y;
    steps.pop_front();
    emit moved();
    schedule();
  });
}

void AnimationSteps::applyAll() {
  for (const Step& step : steps) {
    x += step.x;
    y += step.y;
  }
  steps.clear();
  emit moved();
}

} // namespace kanvo
