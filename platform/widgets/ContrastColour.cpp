#include "platform/widgets/ContrastColour.h"

#include <algorithm>
#include <cmath>

namespace kanvo {

namespace {

double channel(double value) {
  const double c = value / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
  return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
         0.0722 * channel(colour.blue());
}

QColor mixed(const QColor& from, const QColor& to, double share) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// The least contrast of \p colour against every one of \p backgrounds.
double least(const QColor& colour, std::initializer_list<QColor> backgrounds) {
  double found = 21;
  for (const QColor& background : backgrounds)
    found = std::min(found, ContrastColour::ratio(colour, background));
  return found;
}

} // namespace

double ContrastColour::ratio(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ContrastColour::error(const QPalette& palette) {
  const QColor base = palette.color(QPalette::Base);
  const QColor alternate = palette.color(QPalette::AlternateBase);
  // Red at the lightness a base of its kind wants, then lighter on a dark base or darker on a
  // light one, step by step, until it reads on both backgrounds.
  const bool darkBase = base.lightnessF() < 0.5;
  for (int lightness = darkBase ? 150 : 110; lightness >= 0 && lightness <= 255;
       lightness += darkBase ? 8 : -8) {
    const QColor red = QColor::fromHsl(355, 200, lightness);
    if (least(red, {base, alternate}) >= readable) return red;
  }
  return palette.color(QPalette::Text);
}

QColor ContrastColour::hint(const QPalette& palette, QPalette::ColorRole background) {
  const QColor text = palette.color(QPalette::Text);
  const QColor behind = palette.color(background);
  // From the plain text colour towards the background, as far as it stays readable.
  QColor found = text;
  for (double share = 0.05; share < 1; share += 0.05) {
    const QColor fainter = mixed(text, behind, share);
    if (ratio(fainter, behind) < readable) break;
    found = fainter;
  }
  return found;
}

} // namespace kanvo
