#pragma once

#include "core/Failure.h"
#include "manager/ResourceIds.h"

#include <QString>
#include <QWidget>

#include <string>

namespace kanvo {

// ManagerControls finds the Client Manager's window and its controls the way a person sees
// them: the open window made from the dialog template, and its controls by their ids (those of
// manager/ResourceIds.h). The tools that drive the Client Manager reach the dialog only through
// it; it changes nothing but the request box's text.
class ManagerControls {
public:
  /// What every tool answers when it needs the Client Manager and it is not open.
  static constexpr const char* notOpen = "the Client Manager is not open";

  /// The Client Manager's window while it is open, else null.
  [[nodiscard]] static QWidget* dialog();
  /// The control \p id of the open Client Manager, if it is a \p T.
  template <class T> [[nodiscard]] static T* control(int id) {
    QWidget* window = dialog();
    return window == nullptr ? nullptr : window->findChild<T*>(QString::number(id));
  }
  /// The control \p id of the open Client Manager into \p out; fails with notOpen when the
  /// Client Manager is not open and with \p missing when it has no such \p T.
  template <class T>
  [[nodiscard]] static Failure find(int id, T*& out, const std::string& missing) {
    QWidget* window = dialog();
    if (window == nullptr) return Failure(notOpen);
    out = window->findChild<T*>(QString::number(id));
    if (out == nullptr) return Failure(missing);
    return {};
  }
  /// True when \p widget is control \p id of a Client Manager window.
  [[nodiscard]] static bool isControl(const QObject* widget, int id);
  /// Puts \p text into the request box, typed over what was there as a person types it (Ctrl+Z
  /// brings that back). Fails when the Client Manager is not open or has no request box.
  [[nodiscard]] static Failure setRequestText(const std::string& text);
  /// Selects the part \p place of the \p sent request in the request box, when the box still
  /// shows that request as it was typed; fails when it does not (or the box is not open).
  [[nodiscard]] static Failure selectInRequest(const std::string& sent, Failure::Place place);
};

} // namespace kanvo
