/*
 * Raises the widget's quiet count for one scope, so nested scopes add up; a widget without a link
 * is left alone.
 */
#include "platform/framework/QuietChanges.h"

#include "platform/framework/WindowLink.h"

namespace kanvo {

QuietChanges::QuietChanges(QWidget* widget) : link(WindowLink::of(widget)) {
  if (link != nullptr) ++link->quietDepth;
}

QuietChanges::~QuietChanges() {
  if (link == nullptr) return;
  link->lastSelection = link->selection();
  --link->quietDepth;
}

} // namespace kanvo
