#include "platform/widgets/ContrastColour.h"

#include <QColor>
#include <QPalette>
#include <gtest/gtest.h>

using namespace kanvo;

namespace {

// A palette of the given text on the given background, as a desktop theme sets one.
QPalette paletteOf(QColor text, QColor base, QColor alternate, QColor window) {
  QPalette palette;
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, alternate);
  palette.setColor(QPalette::Window, window);
  return palette;
}

} // namespace

TEST(ContrastColour, MeasuresAsTheGuidelinesDo) {
  EXPECT_NEAR(ContrastColour::ratio(Qt::black, Qt::white), 21, 1e-9);
  EXPECT_NEAR(ContrastColour::ratio(Qt::white, Qt::white), 1, 1e-9);
  // The guidelines' own example: #777 on white just misses 4.5:1.
  EXPECT_NEAR(ContrastColour::ratio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
  EXPECT_NEAR(ContrastColour::ratio(Qt::white, QColor(0x77, 0x77, 0x77)), 4.48, 0.01);
}

// Errors and hints read on a light, a dark and a middling palette: at least 4.5:1 against
// what they are drawn on, errors still red, hints fainter than the text.
TEST(ContrastColour, ErrorsAndHintsReadOnEveryPalette) {
  struct Case {
    const char* name;
    QPalette palette;
  };
  const Case cases[] = {
      {"light",
       paletteOf(Qt::black, Qt::white, QColor(0xF5, 0xF5, 0xF5), QColor(0xEF, 0xEF, 0xEF))},
      {"dark", paletteOf(QColor(0xDD, 0xDD, 0xDD), QColor(0x2A, 0x2A, 0x2A),
                         QColor(0x35, 0x35, 0x35), QColor(0x31, 0x31, 0x31))},
      {"middling", paletteOf(Qt::black, QColor(0x90, 0x90, 0x90), QColor(0x88, 0x88, 0x88),
                             QColor(0xA0, 0xA0, 0xA0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QColor error = ContrastColour::error(c.palette);
    EXPECT_GE(ContrastColour::ratio(error, c.palette.color(QPalette::Base)),
              ContrastColour::readable);
    EXPECT_GE(ContrastColour::ratio(error, c.palette.color(QPalette::AlternateBase)),
              ContrastColour::readable);
    const QColor hint = ContrastColour::hint(c.palette);
    EXPECT_GE(ContrastColour::ratio(hint, c.palette.color(QPalette::Window)),
              ContrastColour::readable);
    EXPECT_LT(
        ContrastColour::ratio(hint, c.palette.color(QPalette::Window)),
        ContrastColour::ratio(c.palette.color(QPalette::Text), c.palette.color(QPalette::Window)))
        << "a hint is fainter than text";
  }
  // Red where red can read.
  const QColor onLight = ContrastColour::error(cases[0].palette);
  const QColor onDark = ContrastColour::error(cases[1].palette);
  for (const QColor& red : {onLight, onDark}) {
    EXPECT_GT(red.red(), red.green() + 60);
    EXPECT_GT(red.red(), red.blue() + 60);
  }
}
