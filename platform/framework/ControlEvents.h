#pragma once

#include "platform/framework/MessageMap.h"

#include <QObject>

namespace kanvo {

class WindowLink;

// ControlEvents tells whoever watches the controls from outside (the session recorder) of
// every event a control sends its dialog, before the dialog handles it. There is one for the
// process: the controls of every dialog send through it. It only signals; what an event means
// is the dialog's business.
class ControlEvents : public QObject {
  Q_OBJECT

public:
  /// The one for the process.
  [[nodiscard]] static ControlEvents& instance();
  /// \p control sends \p event to its dialog.
  void send(const WindowLink& control, AfxEvent event) { emit sent(control, event); }

signals:
  void sent(const kanvo::WindowLink& control, kanvo::AfxEvent event);
};

} // namespace kanvo
