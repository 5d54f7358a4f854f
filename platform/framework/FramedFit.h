#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace kanvo {

// FramedFit keeps a top-level window, with the frame its window manager puts around it, inside
// its screen's work area: a window larger than the area shrinks to it (not below its smallest
// size), then it moves just as much as it must (WorkArea). A window manager reports the frame
// only some time after the window is shown, with the move that puts the window inside it; a
// watched window is fitted again on the first move that brings its frame. Later moves, a
// person's own, are left alone, and without a window manager there is no frame to wait for.
// It places no window anywhere the window has not been put already.
class FramedFit : public QObject {
public:
  /// Fits \p window into the work area once its first frame is known.
  static void watch(QWidget& window);
  /// Fits \p window, at most \p wanted in size, into the work area with the frame it has now.
  static void fit(QWidget& window, QSize wanted);
  /// What the frame adds to \p window's size, rounded up to whole units of the toolkit.
  [[nodiscard]] static QSize frameOf(const QWidget& window);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit FramedFit(QWidget& window);

  QWidget& window;
};

} // namespace kanvo
