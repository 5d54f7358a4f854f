/*
 * Stands in front of the previous message handler and passes on whatever dropped() does not hold
 * back.
 */
#include "platform/widgets/QtNoticeFilter.h"

namespace kanvo {

namespace {

QtMessageHandler next = nullptr;

void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (QtNoticeFilter::dropped(type, message)) return;
  if (next != nullptr)
    next(type, context, message);
  else
    qt_message_output(type, context, message);
}

} // namespace

void QtNoticeFilter::install() {
  const QtMessageHandler previous = qInstallMessageHandler(filter);
  // A second install gets filter itself back; keeping that as next would make filter call itself
  // without end.
  if (previous != filter) next = previous;
}

bool QtNoticeFilter::dropped(QtMsgType type, const QString& message) {
  return type == QtWarningMsg &&
         (message == QLatin1String("This plugin does not support propagateSizeHints()") ||
          message == QLatin1String("This plugin does not support raise()"));
}

} // namespace kanvo
