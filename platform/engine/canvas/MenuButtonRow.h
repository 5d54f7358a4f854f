#pragma once

#include <QScrollArea>

#include <map>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace kanvo {

// MenuButtonRow is the canvas's row of menu buttons, one for each item of the menus the
// picture defines, in order. It is always there, empty or not, so the drawing area below it
// keeps its place while pictures come and go. The buttons wrap into lines across the window's
// width; up to three lines show at once and the rest scroll. Buttons are made only for the
// lines a person can see (or that are asked for), so a menu of any length costs no more than
// the lines in view. A row without buttons shows a hint line instead (what the picture
// answers), so it is never an empty band. Tab reaches the buttons right after the drawing
// area, every one of them however long the menu: the keyboard on a button makes its neighbours
// and scrolls it into view. A click on one leaves the keyboard where it was. A press is signalled
// (pressed) with the item's text; the row decides nothing about what a press means.
class MenuButtonRow : public QScrollArea {
  Q_OBJECT

public:
  explicit MenuButtonRow(QWidget* parent);

  /// Shows a button for each of \p items; nothing changes when they are the ones shown.
  void setItems(const std::vector<std::string>& items);
  /// The line shown while there are no buttons.
  void setHint(const std::string& hint);
  /// The hint as shown; empty while buttons are shown.
  [[nodiscard]] QString shownHint() const;
  /// The items shown, in order.
  [[nodiscard]] const std::vector<std::string>& items() const { return texts; }
  /// The button of the first item \p item, scrolled into view; null when there is none.
  QPushButton* button(const std::string& item);
  /// How many lines the buttons take at the row's width.
  [[nodiscard]] int lineCount() const { return lines; }
  /// The buttons follow \p widget in the Tab order.
  void setTabFollows(QWidget* widget) { tabAfter = widget; }
  /// How many lines show at once.
  static constexpr int visibleLines = 3;

signals:
  /// The button of \p item was pressed.
  void pressed(const std::string& item);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void layOut();
  void colourHint();
  void makeVisibleButtons();
  QPushButton* makeButton(int index);
  void placeInTabOrder(int index, QPushButton* pushButton);
  [[nodiscard]] int buttonWidth(const QString& text) const;

  QWidget* content;
  QLabel* hintLine;
  std::vector<std::string> texts;
  std::vector<QRect> places;
  std::map<int, QPushButton*> made;
  int lineHeight;
  int lines = 1;
  int laidOutWidth = -1;
  QWidget* tabAfter = nullptr;
};

} // namespace kanvo
