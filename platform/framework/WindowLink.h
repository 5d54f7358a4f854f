#pragma once

#include "platform/framework/DialogTemplate.h"
#include "platform/framework/MessageMap.h"
#include "platform/framework/WinTypes.h"

#include <QObject>

#include <optional>

class QWidget;

namespace kanvo {

class CDialog;
class CWnd;

// WindowLink ties one toolkit widget to the framework window that wraps it. It lives as a child
// of the widget, so it goes when the widget goes, and then clears the wrapper's handle; a
// wrapper that goes first clears the link's back pointer. It also keeps what the framework must
// remember about a control between events: its id and styles, the dialog that receives its
// events, and the selection last reported. It does not build widgets or interpret events; the
// dialog and the control widgets do that and call notify().
class WindowLink : public QObject {
public:
  /// Links \p widget with \p wnd (which may be null) and sets the wrapper's handle.
  WindowLink(QWidget* widget, CWnd* wnd, int id, DWORD style, std::optional<ControlKind> kind);
  ~WindowLink() override;
  WindowLink(const WindowLink&) = delete;
  WindowLink& operator=(const WindowLink&) = delete;

  /// The link of \p widget, or null for a widget the framework did not make.
  [[nodiscard]] static WindowLink* of(const QWidget* widget);
  /// The widget behind \p wnd, or null.
  [[nodiscard]] static QWidget* widgetOf(const CWnd* wnd);
  /// The wrapper of \p widget, or null.
  [[nodiscard]] static CWnd* wrapperOf(const QWidget* widget);

  /// Sends \p event from this control to its dialog's message map, unless changes are quiet;
  /// ControlEvents tells the watchers first.
  void notify(AfxEvent event);
  /// The selected index of a list or combo box; none when nothing is selected, and for other
  /// widgets.
  [[nodiscard]] std::optional<int> selection() const;
  /// True while the framework's own wrappers change the control.
  [[nodiscard]] bool quiet() const { return quietDepth > 0; }

  /// How deep event handlers are nested right now; a window is not deleted while one runs.
  [[nodiscard]] static int dispatchDepth();
  /// Sends \p event from \p id to \p target's message map, counting the nesting.
  static bool dispatchTo(CCmdTarget* target, AfxEvent event, UINT id);

  /// The framework window that wraps the widget; null once the wrapper is gone.
  [[nodiscard]] CWnd* wrapper() const { return wnd; }
  /// The wrapper is going (or lets the widget go): the link no longer reaches it.
  void forgetWrapper() { wnd = nullptr; }

  /// The dialog that receives the control's events; null before and after.
  [[nodiscard]] CDialog* dialog() const { return owner; }
  /// \p dialog receives the control's events from now on; the selection shown now is the one
  /// taken as seen.
  void deliverTo(CDialog* dialog);
  /// The control's events go nowhere any more.
  void stopDelivering() { owner = nullptr; }

  /// Records the selection shown now as the one last seen; true when it differs from the one
  /// seen before.
  bool selectionMoved();

  /// A mouse press on a list box begins: its selection has not been reported for it yet.
  void pressStarts() { reportedSincePress = false; }
  /// A list box reported its selection for the current press.
  void selectionReported() { reportedSincePress = true; }
  /// True when the list box reported its selection since the mouse went down.
  [[nodiscard]] bool selectionReportedSincePress() const { return reportedSincePress; }

  /// A person begins choosing in a combo box: no change of entry has been reported for it.
  void choosingStarts() { changeReported.reset(); }
  /// A combo box reported the change to entry \p index.
  void entryChangeReported(int index) { changeReported = index; }
  /// True (and forgotten) when choosing \p index is the change just reported.
  bool takeReportedChange(int index);

  /// The window's paint event begins or ends.
  void paintStarts() { inPaint = true; }
  void paintEnds() { inPaint = false; }
  /// True inside the window's paint event.
  [[nodiscard]] bool painting() const { return inPaint; }

  /// The window's large or small icon; null when none was set.
  [[nodiscard]] HICON icon(bool big) const { return big ? bigIcon : smallIcon; }
  /// Sets the large or small icon and returns the one it replaces.
  HICON replaceIcon(bool big, HICON icon);

  const int id;                          ///< the control id; 0 for a top-level window
  const DWORD style;                     ///< the template's styles
  const std::optional<ControlKind> kind; ///< empty for a top-level window

private:
  friend class QuietChanges;

  [[nodiscard]] QWidget* widget() const;

  CWnd* wnd;
  CDialog* owner = nullptr;
  int quietDepth = 0;
  std::optional<int> lastSelection;
  bool reportedSincePress = false;
  std::optional<int> changeReported;
  bool inPaint = false;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
};

} // namespace kanvo
