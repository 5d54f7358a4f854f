/*
 * Checks the filter in two ways for each message: by asking for its decision directly, and by
 * logging the message to see whether it reaches a recording handler installed beneath the filter.
 * The handler and the test share one list of received texts.
 */
#include "platform/widgets/QtNoticeFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kanvo;

namespace {

std::vector<std::string> passed;

void record(QtMsgType, const QMessageLogContext&, const QString& message) {
  passed.push_back(message.toStdString());
}

} // namespace

// Exactly the two offscreen notices are kept back; every other message, the platform's other
// complaints and the same words at another level included, reaches the handler before.
TEST(QtNoticeFilter, KeepsBackExactlyTheTwoOffscreenNotices) {
  struct Case {
    QtMsgType type;
    const char* message;
    bool dropped;
  };
  const Case cases[] = {
      {QtWarningMsg, "This plugin does not support propagateSizeHints()", true},
      {QtWarningMsg, "This plugin does not support raise()", true},
      {QtWarningMsg, "This plugin does not support lower()", false},
      {QtWarningMsg, "This plugin does not support raise() ", false},
      {QtCriticalMsg, "This plugin does not support raise()", false},
      {QtWarningMsg, "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/x'", false},
      {QtWarningMsg, "help: The help file was not found", false},
  };
  // The recorder goes in before the filter, so that it is the earlier handler to which the filter
  // passes messages on.
  const QtMessageHandler before = qInstallMessageHandler(record);
  QtNoticeFilter::install();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Without this, texts from earlier cases would spoil the exact comparison below.
    passed.clear();
    EXPECT_EQ(QtNoticeFilter::dropped(c.type, QString::fromUtf8(c.message)), c.dropped);
    // Any level other than warning is logged as critical, so a case of a third level needs its own
    // branch.
    if (c.type == QtWarningMsg)
      qWarning("%s", c.message);
    else
      qCritical("%s", c.message);
    EXPECT_EQ(passed, c.dropped ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
  qInstallMessageHandler(before);
}
