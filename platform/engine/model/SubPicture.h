#pragma once

#include "platform/engine/model/LinkList.h"
#include "platform/engine/model/PointReader.h"
#include "platform/engine/model/Token.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kanvo {

/// The spline primitive: a cubic Hermite curve from (-halfWidth, 0) to (halfWidth, 0).
struct SplineShape {
  double halfWidth = 0;
  PointArg start; ///< tangent at the left end
  PointArg end;   ///< tangent at the right end
};

// SubPicture is one named part of the picture: its placement in its parents, its drawing
// attributes, its primitives and the names of the sub-pictures drawn inside it. Next to the
// typed values it keeps the arguments each operation was last given, which is what a query
// answers. It does not check arguments (the operation table does) and knows no other
// sub-picture by anything but its name.
class SubPicture {
public:
  /// What few sub-pictures are given: skew, perspective, a window, a state and a label, the
  /// tile spacing, the larger text and image, a spline, keys, a menu and a locator. A large
  /// picture is mostly parts without any of these, so they live in a block of their own that a
  /// part has only once one of them was set.
  struct Extras {
    double skewX = 0, skewY = 0;
    bool perspective = false;
    double eyeDistance = 0, focalFactor = 1;
    bool windowed = false;
    double windowX = 0, windowY = 0; ///< half-size of the clipping frame
    std::string state, label;
    double tileSpacing = 0; ///< 0: the renderer's default
    std::optional<std::string> text2, image2;
    std::optional<SplineShape> spline;
    std::string keys;
    std::vector<std::string> menu;
    std::optional<double> locate;
  };

  explicit SubPicture(std::string name) : name(std::move(name)) {}

  /// The rarely given values: the part's own block, or one shared block of defaults when it
  /// has none.
  [[nodiscard]] const Extras& extras() const;
  /// The rarely given values, to set one: the block is made now if the part has none.
  [[nodiscard]] Extras& editExtras();
  /// True once a rarely given value was set (the block is never given up but by assignment).
  [[nodiscard]] bool hasExtras() const { return static_cast<bool>(rare.block); }

  /// The arguments operation \p word holds (positions left at 0), or none when it was never
  /// given.
  [[nodiscard]] std::optional<std::vector<Token>> holding(const std::string& word) const;
  /// Records \p args as what operation \p word holds.
  void hold(const std::string& word, std::vector<Token> args);
  /// True when operation \p word holds arguments.
  [[nodiscard]] bool holds(const std::string& word) const;
  /// Adds \p args after what operation \p word holds, at the cost of \p args alone.
  void holdMore(const std::string& word, const std::vector<Token>& args);
  /// What a query of \p word answers: the held words, or the operation's default.
  [[nodiscard]] std::vector<std::string> query(const std::string& word) const;
  /// Drops every primitive, every binding and every link (the statement word "clear").
  void clearContent();
  /// Forgets what the operations \p words hold.
  void forget(const std::vector<std::string>& words);
  /// True when it has a primitive of its own: a figure, circle, box, text, image or spline.
  [[nodiscard]] bool drawsSomething() const;

  std::string name;
  LinkList links; ///< what a query of "link" answers, so it is not held twice

  bool visible = true;
  bool detectable = false;
  bool draggable = false;
  double posX = 0, posY = 0;
  double orientX = 1, orientY = 0; ///< unit direction of the x axis
  double scaleX = 1, scaleY = 1;
  /// Empty: taken from the parent. The colour, style and fill are names from the operation
  /// table's lists, which live as long as the program, so a part keeps a view of its entry.
  std::string_view colour, style, render;
  std::string font; ///< empty: taken from the parent

  std::vector<std::vector<PointArg>> figure; ///< runs of points
  std::optional<PointArg> circle;            ///< radii
  std::optional<PointArg> box;               ///< half-size
  std::optional<std::string> text, image;

private:
  // What one operation holds: its word and its arguments packed into one string, each as its
  // kind, its length and its bytes. A position or a radius fits in the string's own buffer, so
  // the sub-pictures of a large picture hold their arguments without an allocation each.
  struct Held {
    std::string word;
    std::string packed;
  };
  [[nodiscard]] static std::string pack(const std::vector<Token>& args);
  [[nodiscard]] static std::vector<Token> unpack(std::string_view packed);

  // The block of rarely given values: copied with the part, so the interpreter's trial copy of
  // a part without one costs no allocation for it.
  struct ExtrasBlock {
    ExtrasBlock() = default;
    ExtrasBlock(const ExtrasBlock& other)
        : block(other.block ? std::make_unique<Extras>(*other.block) : nullptr) {}
    ExtrasBlock& operator=(const ExtrasBlock& other) {
      if (this != &other) block = other.block ? std::make_unique<Extras>(*other.block) : nullptr;
      return *this;
    }
    ExtrasBlock(ExtrasBlock&&) noexcept = default;
    ExtrasBlock& operator=(ExtrasBlock&&) noexcept = default;
    ~ExtrasBlock() = default;
    std::unique_ptr<Extras> block;
  };

  std::vector<Held> held;
  ExtrasBlock rare;
};

} // namespace kanvo
