#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QEvent;

namespace kanvo {

class CanvasWindow;

// InterruptPoll is the canvas's side of the interrupt seam (core/InterruptSeam.h) while its
// window lives. The first time code that runs long asks, the program's windows show that it
// runs: the status bar says how to stop it, the cursor is busy, and every entry of the canvas's
// menus is greyed but "Interrupt Python code" (Esc). Each ask then lets the toolkit deliver what
// has come since the last one: the windows paint, its timers run, and the engine hears that
// code runs (began) so that its own posted work waits (ended). Of what a person does, only the
// interrupt gets through (its key, or its entry in the open menu); clicks, other keys, the
// wheel, drops and the window manager's close are let go, as a window does under a modal
// dialog; a modal dialog the code opens meanwhile is answered as ever. When the code is done,
// the windows are as they were. It stops nothing itself: it tells the one who asks.
class InterruptPoll : public QObject {
  Q_OBJECT

public:
  /// Answers for \p window, whose \p interrupt entry asks for the stop; fills in the seam
  /// until it is destroyed.
  InterruptPoll(CanvasWindow& window, QAction& interrupt);
  ~InterruptPoll() override;
  InterruptPoll(const InterruptPoll&) = delete;
  InterruptPoll& operator=(const InterruptPoll&) = delete;

  /// Reads what happened since the last ask; true when the person asked for the stop (once
  /// for each time they asked), or the window closed.
  [[nodiscard]] bool askedToStop();
  /// The code that asked is done.
  void done();

signals:
  /// Code that runs long has asked for the first time, and is done.
  void began();
  void ended();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void begin();

  CanvasWindow& window;
  QAction& interrupt;
  /// The entries greyed while code runs, to be enabled again after it.
  QList<QPointer<QAction>> greyed;
  bool running = false;
  bool stopAsked = false;
};

} // namespace kanvo
