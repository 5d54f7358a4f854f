#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

namespace kanvo {

// WindowOnlyKeys keeps some keys of a window's program-wide shortcuts to that window: in every
// other window of the program such a key goes to the focused control as an ordinary key, as
// though the control used it itself. The canvas's entries answer their keys from every window,
// but Ctrl+W (close this window) and the pan keys would do something else there than a person
// means. It watches the program's shortcut checks; it knows nothing of what the keys do.
class WindowOnlyKeys : public QObject {
public:
  /// Keeps \p keys to \p window for as long as \p window lives.
  WindowOnlyKeys(QWidget& window, QList<QKeySequence> keys);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget& window;
  QList<QKeySequence> keys;
};

} // namespace kanvo
