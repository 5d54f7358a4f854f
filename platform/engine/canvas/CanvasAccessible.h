#pragma once

#include <QAccessibleWidget>

#include <map>
#include <string>
#include <vector>

namespace kanvo {

class CanvasView;
struct InteractivePart;

// CanvasAccessible is what a screen reader sees of the canvas's drawing area: a canvas whose
// children are the picture's clickable and draggable parts in picture order
// (CanvasPartAccessible), the one the keyboard is on as its focused child. It keeps one child
// interface for each part name it has handed out and lets go of those whose part is gone; it
// tells the reader when the parts change, move or are renamed and when the keyboard moves. It
// draws nothing and decides nothing about input: the view does.
class CanvasAccessible : public QAccessibleWidget {
public:
  explicit CanvasAccessible(CanvasView& view);
  ~CanvasAccessible() override;
  CanvasAccessible(const CanvasAccessible&) = delete;
  CanvasAccessible& operator=(const CanvasAccessible&) = delete;

  /// Makes every canvas view in the program answer with this interface.
  static void install();
  /// After \p view's picture changed: the events for what a reader sees changed.
  static void pictureChanged(CanvasView& view);
  /// After the keyboard moved to another part of \p view.
  static void focusMoved(CanvasView& view);
  /// Hears every event the canvases raise, beside the platform's bridge to the readers (which
  /// is there only on a desktop with one running); null stops. Gives the one heard before.
  static QAccessible::UpdateHandler listen(QAccessible::UpdateHandler listener);

  [[nodiscard]] int childCount() const override;
  [[nodiscard]] QAccessibleInterface* child(int index) const override;
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
  [[nodiscard]] QAccessibleInterface* focusChild() const override;
  [[nodiscard]] QString text(QAccessible::Text t) const override;

private:
  /// The interface of the part named \p name, made on first use.
  [[nodiscard]] QAccessibleInterface* partInterface(const std::string& name) const;
  void announce();
  static void raise(QAccessibleEvent& event);
  [[nodiscard]] CanvasView& view() const;

  /// What a reader was last told of each part: its text and where it is.
  struct Told {
    std::string name, text;
    double x = 0, y = 0;
  };
  mutable std::map<std::string, QAccessible::Id> made;
  std::vector<Told> told;
};

} // namespace kanvo
