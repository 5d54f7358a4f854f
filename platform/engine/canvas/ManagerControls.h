#pragma once

#include "platform/engine/model/Failure.h"

#include <QString>
#include <QWidget>

#include <string>

// ManagerControls finds the Client Manager's window and its controls the way a person sees
// them: the open window made from dialog template 102, and its controls by their ids. The
// request history and the player reach the dialog only through it; it changes nothing.
class ManagerControls {
public:
  /// The ids of the controls the engine's tools press, fill or read.
  static constexpr int applyId = 1002, editId = 1003, resultId = 1004, subpicturesId = 1005,
                       showId = 1006, deleteId = 1007, applicationsId = 1008, loadImagesId = 1009,
                       clearId = 1010, helpId = 1012, availableId = 1014;

  /// The Client Manager's window while it is open, else null.
  [[nodiscard]] static QWidget* dialog();
  /// The control \p id of the open Client Manager, if it is a \p T.
  template <class T> [[nodiscard]] static T* control(int id) {
    QWidget* window = dialog();
    return window == nullptr ? nullptr : window->findChild<T*>(QString::number(id));
  }
  /// True when \p widget is control \p id of a Client Manager window.
  [[nodiscard]] static bool isControl(const QObject* widget, int id);
  /// Puts \p text into the request box, typed over what was there as a person types it (Ctrl+Z
  /// brings that back). Fails when the Client Manager is not open or has no request box.
  [[nodiscard]] static Failure setRequestText(const std::string& text);
};
