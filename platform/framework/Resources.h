#pragma once

#include "platform/framework/DialogTemplate.h"

namespace kanvo {

// The program's resources: dialog templates and icons registered by id. The program registers
// its own before any window is made; the framework looks them up when a dialog is created or
// an icon loaded.
class Resources {
public:
  /// Makes \p dialog available under its id (kept by pointer; must outlive its use).
  static void addDialog(const DialogTemplate* dialog);
  /// Makes \p icon available under its id (kept by pointer; must outlive its use).
  static void addIcon(const IconImage* icon);
  /// The template with \p id, or null.
  [[nodiscard]] static const DialogTemplate* dialog(int id);
  /// The icon with \p id, or null.
  [[nodiscard]] static const IconImage* icon(int id);
};

} // namespace kanvo
