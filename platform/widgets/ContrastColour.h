#pragma once

#include <QColor>
#include <QPalette>

namespace kanvo {

// ContrastColour gives the program's status colours from the palette, so they read on a light
// and a dark palette alike: the colour of an error line (red, as light or as dark as the
// palette's base needs) and the colour of a hint (the text colour drawn back towards its
// background), each with at least the contrast readable text needs, 4.5:1, against what it is
// drawn on. It measures contrast as the accessibility guidelines do (relative luminance). It
// colours nothing itself.
class ContrastColour {
public:
  /// The least contrast of readable text against its background.
  static constexpr double readable = 4.5;

  /// The contrast of \p a against \p b, from 1 (none) to 21 (black on white).
  [[nodiscard]] static double ratio(const QColor& a, const QColor& b);
  /// The red of an error line on \p palette's base (and alternate base) colour.
  [[nodiscard]] static QColor error(const QPalette& palette);
  /// The colour of a hint on \p palette's \p background role: as faint as still readable.
  [[nodiscard]] static QColor hint(const QPalette& palette,
                                   QPalette::ColorRole background = QPalette::Window);
};

} // namespace kanvo
