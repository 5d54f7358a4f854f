#pragma once

#include <QObject>

#include <deque>

namespace kanvo {

// AnimationSteps moves the view by the steps the client posts: each one, a number of seconds
// after the one before, shifts the view offset by (x, y) pixels (y up). The steps are timed
// while the canvas loop runs; when they are applied at once (an event script plays, and must
// not wait), every step is applied as it is posted. Clearing the picture drops the steps that
// wait. It only keeps the offset and says when it has moved; drawing is the canvas's.
class AnimationSteps : public QObject {
  Q_OBJECT

public:
  /// Queues a step: \p seconds after the last one, the view moves by (\p x, \p y).
  void post(int x, int y, float seconds);
  /// The canvas loop starts: the steps are timed, or applied at once when \p atOnce.
  void start(bool atOnce);
  /// The canvas loop has ended: no step is timed any more.
  void stop() { running = false; }
  /// Applies every step as soon as it is posted (\p atOnce), or on its timer again.
  void applyAtOnce(bool atOnce);
  /// Drops the waiting steps and takes the view back to no offset.
  void clear();
  /// Takes the view back to no offset; the waiting steps stay.
  void resetOffset();

  /// How far the steps have moved the view, in pixels (y up).
  [[nodiscard]] double offsetX() const { return x; }
  [[nodiscard]] double offsetY() const { return y; }

signals:
  /// The offset has changed.
  void moved();

private:
  struct Step {
    int x, y;
    float seconds;
  };

  void schedule();
  void applyAll();

  std::deque<Step> steps;
  double x = 0, y = 0;
  int generation = 0;
  bool running = false;
  bool scheduled = false;
  bool atOnce = false;
};

} // namespace kanvo
