#pragma once

#include "platform/framework/DialogTemplate.h"
#include "platform/framework/MessageMap.h"
#include "platform/framework/WinTypes.h"

#include <QObject>

#include <functional>
#include <optional>

class CDialog;
class CWnd;
class QWidget;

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
  static WindowLink* of(const QWidget* widget);
  /// The widget behind \p wnd, or null.
  static QWidget* widgetOf(const CWnd* wnd);
  /// The wrapper of \p widget, or null.
  static CWnd* wrapperOf(const QWidget* widget);

  /// Sends \p event from this control to its dialog's message map, unless changes are quiet.
  void notify(AfxEvent event);
  /// Called with every event a control sends its dialog, before the dialog handles it (the
  /// session recorder writes them down); empty stops it.
  using Observer = std::function<void(const WindowLink& control, AfxEvent event)>;
  static void observe(Observer observer);
  /// The selected index of a list or combo box (-1 for none, or for other widgets).
  int selection() const;
  /// True while the framework's own wrappers change the control.
  bool quiet() const { return quietDepth > 0; }

  /// How deep event handlers are nested right now; a window is not deleted while one runs.
  static int dispatchDepth();
  /// Sends \p event from \p id to \p target's message map, counting the nesting.
  static bool dispatchTo(CCmdTarget* target, AfxEvent event, UINT id);

  CWnd* wnd;                             ///< null once the wrapper is gone
  CDialog* owner = nullptr;              ///< the dialog that receives the control's events
  const int id;                          ///< the control id; 0 for a top-level window
  const DWORD style;                     ///< the template's styles
  const std::optional<ControlKind> kind; ///< empty for a top-level window
  int quietDepth = 0;                    ///< > 0 while a wrapper changes the control
  int lastSelection = -1;                ///< the selection last seen
  bool notifiedSincePress = false;       ///< a list box sent its selection since the mouse press
  int changeNotified = -2;               ///< a combo box entry just reported by its change
  bool painting = false;                 ///< inside the window's paint event
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;

private:
  QWidget* widget() const;
};

// QuietChanges marks the changes a framework wrapper makes to a list or combo box: they send
// no selection change, as the framework's own calls never do. At its end the selection the
// wrapper left is taken as the one last seen.
class QuietChanges {
public:
  explicit QuietChanges(QWidget* widget);
  ~QuietChanges();
  QuietChanges(const QuietChanges&) = delete;
  QuietChanges& operator=(const QuietChanges&) = delete;

private:
  WindowLink* link;
};
