#include "platform/framework/WorkArea.h"

#include <algorithm>

namespace kanvo {

namespace {

// How far the span [low, high) moves to lie in [first, last): right or down when it starts
// before first, back when it ends past last, but never so far that it starts before first.
int shift(int low, int high, int first, int last) {
  if (high > last) return std::max(first - low, last - high);
  if (low < first) return first - low;
  return 0;
}

} // namespace

RECT WorkArea::fitted(RECT window, RECT area) {
  const int dx = shift(window.left, window.right, area.left, area.right);
  const int dy = shift(window.top, window.bottom, area.top, area.bottom);
  return RECT{window.left + dx, window.top + dy, window.right + dx, window.bottom + dy};
}

} // namespace kanvo
