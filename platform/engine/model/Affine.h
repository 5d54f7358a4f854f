#pragma once

#include <cmath>
#include <optional>

namespace kanvo {

/// A point of the plane.
struct Vec2 {
  double x = 0;
  double y = 0;
};

// Affine is a plane transform x' = a x + c y + tx, y' = b x + d y + ty: how a sub-picture's own
// coordinates map into its parent's, and by composition into root's.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  /// The image of \p p.
  [[nodiscard]] Vec2 apply(Vec2 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  /// This transform after \p inner: first \p inner, then this.
  [[nodiscard]] Affine after(const Affine& inner) const {
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  /// The inverse, when the transform does not collapse the plane.
  [[nodiscard]] std::optional<Affine> inverse() const {
    const double det = a * d - b * c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return std::nullopt;
    return Affine{
        d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
  /// How much the transform enlarges lengths on average.
  [[nodiscard]] double size() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

} // namespace kanvo
