#include "apps/Tesseract.h"

#include "apps/Statement.h"

#include <cmath>

namespace kanvo {

namespace {

const char* const runEnd = "/";

// Coordinate k of corner i: +1 when bit k of i is set, else -1.
double cornerCoordinate(int i, int k) { return (i >> k & 1) != 0 ? 1.0 : -1.0; }

// The slot of corner i: the third and fourth corner of each group of four change places, so
// that the slots of a group follow each other round their square.
int slotOf(int i) {
  switch (i % 4) {
  case 2: return i + 1;
  case 3: return i - 1;
  default: return i;
  }
}

} // namespace

Tesseract::Tesseract() : vertices{}, unit(0, 0) { setDirection(VR(1, 0)); }

void Tesseract::setDirection(const VR& point) {
  const VR u = unitVector(point);
  // The zero point has no direction, nor has a point at infinity; turning the cube towards
  // either would collapse the projection, so the cube stays as it is.
  if (!std::isfinite(u.x) || !std::isfinite(u.y) || (u.x == 0 && u.y == 0)) return;
  unit = u;
  for (int i = 0; i < 16; ++i) {
    const double c0 = cornerCoordinate(i, 0);
    const double c1 = cornerCoordinate(i, 1);
    const double c2 = cornerCoordinate(i, 2);
    const double c3 = cornerCoordinate(i, 3);
    // The pair (c2, c3), turned by the direction's angle, shifts the pair (c0, c1).
    vertices[slotOf(i)] = V3{c0 + c2 * unit.x - c3 * unit.y, c1 + c2 * unit.y + c3 * unit.x, c2};
  }
}

String Tesseract::squareText(int q) const {
  String text;
  for (int k = 0; k <= 4; ++k) text += vertices[4 * q + k % 4].text() + " ";
  return text;
}

String Tesseract::edgesText(int a, int b) const {
  String text;
  for (int k = 0; k < 4; ++k) {
    text += vertices[4 * a + k].text() + " " + vertices[4 * b + k].text() + runEnd;
  }
  return text;
}

void Tesseract::sendFigure() const {
  sendStatement("tess figure " + squareText(0) + runEnd + squareText(1));
  sendStatement("tess +figure " + edgesText(0, 1) + edgesText(2, 3) + edgesText(0, 2) +
                edgesText(3, 1));
  sendStatement("tess2 figure " + squareText(2) + runEnd + squareText(3));
}

} // namespace kanvo
