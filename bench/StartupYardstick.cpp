// The yardstick of the program's start-up: the plainest toolkit program that shows one window
// with a line of text and ends once the window has painted. The program's own start-up, from
// its start to a closed canvas, is timed beside it (bench/startup.py).
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {

// Ends the program after the first paint of the window it watches.
class QuitAfterPaint : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return QObject::eventFilter(watched, event);
  }
};

} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel window("Kanvo");
  QuitAfterPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return application.exec();
}
