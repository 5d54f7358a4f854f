#pragma once

#include "core/Failure.h"

#include <QObject>

#include <string>

namespace kanvo {

// EngineEvents is the engine object's face to the other toolkit objects: the signals they
// connect to and the context in which the engine's posted calls run (they go with it). It
// only signals; the engine object decides when.
class EngineEvents : public QObject {
  Q_OBJECT

signals:
  /// Once the pass of a request the Client Manager applied is over: that request, as sent,
  /// went wrong, its first error at \p place.
  void appliedRequestErred(const std::string& request, kanvo::Failure::Place place);
  /// A request the Client Manager applied entered the request history.
  void historyAdded();
};

} // namespace kanvo
