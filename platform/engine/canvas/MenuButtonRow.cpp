#include "platform/engine/canvas/MenuButtonRow.h"

#include "platform/widgets/ContrastColour.h"
#include "platform/widgets/ToolkitText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <iterator>

namespace kanvo {

namespace {

constexpr int margin = 4;
constexpr int spacing = 6;
/// Where a button keeps the index of its item.
constexpr const char* indexProperty = "kanvoItemIndex";

} // namespace

MenuButtonRow::MenuButtonRow(QWidget* parent)
    : QScrollArea(parent), content(new QWidget), hintLine(new QLabel(content)) {
  setObjectName("menuButtonRow");
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWidgetResizable(false);
  setFocusPolicy(Qt::NoFocus);
  setWidget(content);
  lineHeight = QPushButton(QStringLiteral("X")).sizeHint().height();
  hintLine->setObjectName("pictureHint");
  colourHint();
  hintLine->setTextFormat(Qt::PlainText);
  verticalScrollBar()->setSingleStep(lineHeight + spacing);
  setFixedHeight(2 * margin + lineHeight);
}

int MenuButtonRow::buttonWidth(const QString& text) const {
  // What a push button of this text asks for, without making one.
  QStyleOptionButton option;
  option.initFrom(content);
  option.text = text;
  const QSize label(fontMetrics().horizontalAdvance(text), fontMetrics().height());
  return style()->sizeFromContents(QStyle::CT_PushButton, &option, label, nullptr).width();
}

void MenuButtonRow::colourHint() {
  // Fainter than text, still readable on the row's background in any palette.
  QPalette shown = hintLine->palette();
  shown.setColor(QPalette::WindowText, ContrastColour::hint(palette(), QPalette::Window));
  hintLine->setPalette(shown);
}

void MenuButtonRow::changeEvent(QEvent* event) {
  QScrollArea::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) colourHint();
}

void MenuButtonRow::setHint(const std::string& hint) {
  const QString text = QString::fromStdString(hint);
  if (hintLine->text() != text) hintLine->setText(text);
  hintLine->setVisible(texts.empty() && !text.isEmpty());
}

QString MenuButtonRow::shownHint() const {
  return hintLine->isVisibleTo(this) ? hintLine->text() : QString();
}

void MenuButtonRow::setItems(const std::vector<std::string>& items) {
  if (items == texts) return;
  texts = items;
  // A button may be the one whose press led here: it goes once its signal has returned.
  for (const auto& [index, pushButton] : made) {
    pushButton->hide();
    pushButton->deleteLater();
  }
  made.clear();
  places.clear();
  places.reserve(texts.size());
  for (const std::string& text : texts)
    places.emplace_back(0, 0, buttonWidth(ToolkitText::shown(text)), lineHeight);
  laidOutWidth = -1;
  layOut();
}

void MenuButtonRow::layOut() {
  const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // The lines at the full width; when they need more than the visible lines, the scroll bar
  // takes its share and they are laid out again.
  int available = width();
  for (const int bar : {0, barWidth}) {
    available = width() - bar;
    int x = margin, y = margin;
    lines = 1;
    for (QRect& place : places) {
      if (x > margin && x + place.width() > available - margin) {
        x = margin;
        y += lineHeight + spacing;
        ++lines;
      }
      // Right to left, the lines start at the right edge.
      place.moveTo(isRightToLeft() ? available - x - place.width() : x, y);
      x += place.width() + spacing;
    }
    if (lines <= visibleLines) break;
  }
  laidOutWidth = width();
  hintLine->setGeometry(margin, margin, std::max(1, available - 2 * margin), lineHeight);
  hintLine->setVisible(texts.empty() && !hintLine->text().isEmpty());
  const int shownLines = std::min(lines, visibleLines);
  setFixedHeight(2 * margin + shownLines * lineHeight + (shownLines - 1) * spacing);
  content->resize(std::max(1, available), 2 * margin + lines * lineHeight + (lines - 1) * spacing);
  for (const auto& [index, button] : made) button->setGeometry(places[index]);
  makeVisibleButtons();
}

void MenuButtonRow::makeVisibleButtons() {
  const int top = verticalScrollBar()->value();
  // The row's own height is that of its view: it has no frame and no horizontal scroll bar.
  const QRect seen(0, top, content->width(), height());
  // Places run in order, line by line: find the first one that reaches the view.
  const auto first = std::lower_bound(places.begin(), places.end(), top - lineHeight,
                                      [](const QRect& r, int y) { return r.top() < y; });
  for (auto at = first; at != places.end() && at->top() <= seen.bottom(); ++at)
    if (at->intersects(seen)) makeButton(static_cast<int>(at - places.begin()));
}

QPushButton* MenuButtonRow::makeButton(int index) {
  if (const auto found = made.find(index); found != made.end()) return found->second;
  const std::string item = texts[static_cast<size_t>(index)];
  auto* pushButton = new QPushButton(ToolkitText::shown(item), content);
  // Tab reaches the buttons; a click leaves the keys where they were (with the picture).
  pushButton->setFocusPolicy(Qt::TabFocus);
  pushButton->setGeometry(places[static_cast<size_t>(index)]);
  pushButton->setProperty(indexProperty, index);
  pushButton->setAccessibleDescription(
      QCoreApplication::translate("MenuButtonRow", "A menu item of the picture"));
  pushButton->installEventFilter(this);
  placeInTabOrder(index, pushButton);
  connect(pushButton, &QPushButton::clicked, this, [this, item] { emit pressed(item); });
  pushButton->show();
  made.emplace(index, pushButton);
  return pushButton;
}

void MenuButtonRow::placeInTabOrder(int index, QPushButton* pushButton) {
  // Buttons are made in any order as lines come into view; in the Tab order they stand in the
  // order of their items, right after the widget named for it.
  QWidget* before = tabAfter;
  const auto earlier = made.lower_bound(index);
  if (earlier != made.begin()) before = std::prev(earlier)->second;
  if (before != nullptr) QWidget::setTabOrder(before, pushButton);
}

QPushButton* MenuButtonRow::button(const std::string& item) {
  const auto found = std::find(texts.begin(), texts.end(), item);
  if (found == texts.end()) return nullptr;
  if (laidOutWidth != width()) layOut();
  const int index = static_cast<int>(found - texts.begin());
  const QRect& place = places[static_cast<size_t>(index)];
  ensureVisible(place.center().x(), place.center().y(), 0, place.height() / 2 + margin);
  return makeButton(index);
}

bool MenuButtonRow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // Tab walks the whole menu: the buttons before and after the one the keyboard reached are
    // made, so Tab and Shift+Tab find them even on a line that has never been in view.
    auto* pushButton = static_cast<QPushButton*>(watched);
    const int index = pushButton->property(indexProperty).toInt();
    if (index > 0) makeButton(index - 1);
    if (index + 1 < static_cast<int>(texts.size())) makeButton(index + 1);
    ensureWidgetVisible(pushButton, 0, margin);
  }
  return QScrollArea::eventFilter(watched, event);
}

void MenuButtonRow::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  if (event->size().width() != laidOutWidth) layOut();
}

void MenuButtonRow::scrollContentsBy(int dx, int dy) {
  QScrollArea::scrollContentsBy(dx, dy);
  makeVisibleButtons();
}

} // namespace kanvo
