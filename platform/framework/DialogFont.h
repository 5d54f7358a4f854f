#pragma once

#include "platform/framework/DialogUnits.h"

#include <QFont>

#include <string>

namespace kanvo {

// DialogFont is the toolkit font that stands for a dialog template's font, with the base units
// measured on it: the template's face (or the nearest installed sans-serif face that the
// system substitutes for it) at the template's point size, and the average width of its 52
// letters and its height, as the framework measured them. Each face and size is measured once
// per run. It places no controls; CDialog does that with the units.
class DialogFont {
public:
  /// The font and units of \p face at \p pointSize (8 when the size is not positive).
  [[nodiscard]] static const DialogFont& of(const std::string& face, int pointSize);

  [[nodiscard]] const QFont& font() const { return toolkitFont; }
  [[nodiscard]] const DialogUnits& units() const { return baseUnits; }

private:
  DialogFont(const std::string& face, int pointSize);

  QFont toolkitFont;
  DialogUnits baseUnits;
};

} // namespace kanvo
