#pragma once

#include "core/Failure.h"
#include "platform/engine/model/RequestHistory.h"

#include <QObject>

namespace kanvo {

// RequestBoxKeys gives the Client Manager's request box the history keys its template leaves
// free: Ctrl+Up puts the previous applied request into the box, Ctrl+Down the next one (past
// the newest, an empty box), ready to Apply. It watches the application's key presses for that
// one box and lets every other key through untouched.
class RequestBoxKeys : public QObject {
public:
  explicit RequestBoxKeys(RequestHistory& history);
  ~RequestBoxKeys() override;

  /// Steps back (\p back) or forth through the history into the request box; fails when the
  /// Client Manager is not open.
  Failure step(bool back);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  RequestHistory& history;
};

} // namespace kanvo
