#include "platform/engine/canvas/MenuButtonRow.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/SessionLogDock.h"
#include "platform/widgets/ContrastColour.h"
#include "tests/engine/canvas/CanvasFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStringList>

#include <sstream>
#include <string>

using namespace kanvo;

namespace {

using MenuButtonRowTest = CanvasFixture;

} // namespace

namespace {

// A menu statement of \p count items "m0", "m1", ...
std::string menuOf(int count) {
  std::ostringstream statement;
  statement << "buttons menu";
  for (int i = 0; i < count; ++i) statement << " \"m" << i << '"';
  statement << ';';
  return statement.str();
}

} // namespace

TEST_F(MenuButtonRowTest, TheButtonRowKeepsItsPlaceAndTheDrawingAreaStaysPut) {
  CanvasWindow window(*engine->impl);
  window.show();
  QCoreApplication::processEvents();
  const QRect drawing = window.view().geometry();
  struct Row {
    const char* name;
    const char* request;
  };
  const Row rows[] = {
      {"a menu comes", "buttons menu \"Go\" \"Stop\";"},
      {"another menu", "buttons menu \"Nopivot\" \"Pivot\" \"Animate\" \"trig\" \"Close\";"},
      {"the menu goes", "buttons erase;"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine->Query(row.request);
    window.refresh();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.menuButtons().isVisible());
    EXPECT_EQ(window.view().geometry(), drawing);
  }
}

TEST_F(MenuButtonRowTest, MenuButtonsWrapWithinTheWindowAndAnyItemCanBePressed) {
  CanvasWindow window(*engine->impl);
  window.resize(600, 660);
  window.show();
  struct Row {
    int items;
    int lines; // -1: more than the row shows at once
  };
  const Row rows[] = {{5, 1}, {12, 2}, {20000, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.items);
    engine->Query(menuOf(row.items).c_str());
    window.refresh();
    QCoreApplication::processEvents();
    MenuButtonRow& buttons = window.menuButtons();
    EXPECT_EQ(buttons.items().size(), static_cast<size_t>(row.items));
    if (row.lines > 0) {
      EXPECT_EQ(buttons.lineCount(), row.lines);
    } else {
      EXPECT_GT(buttons.lineCount(), MenuButtonRow::visibleLines);
    }
    EXPECT_EQ(window.width(), 600) << "the buttons never widen the window";
    EXPECT_LE(buttons.geometry().right(), window.width());
    EXPECT_LE(buttons.height(), window.height() / 4);
    // Every button in view lies within the row's width.
    for (QPushButton* shown : buttons.findChildren<QPushButton*>())
      if (shown->isVisible()) {
        EXPECT_LE(shown->geometry().right(), buttons.viewport()->width());
      }
    // Only the lines in view have buttons, however long the menu.
    EXPECT_LE(buttons.findChildren<QPushButton*>().size(), 40);

    // The last item is scrolled into view and pressed as a person would.
    seen.clear();
    const std::string last = "m" + std::to_string(row.items - 1);
    QPushButton* button = window.menuButton(last);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    const QPoint centre = button->mapTo(&buttons, button->rect().center());
    EXPECT_TRUE(buttons.rect().contains(centre)) << "the pressed button is in view";
    button->click();
    QCoreApplication::processEvents(); // the response hook runs at the loop's next turn
    EXPECT_EQ(seen, Lines{last});
  }
  // The window is drawn at its own size, so a snapshot of it can be written.
  const QImage shot = window.grab().toImage();
  EXPECT_EQ(shot.size(), window.size() * shot.devicePixelRatio());
  EXPECT_TRUE(shot.save("long-menu.png"));
  EXPECT_EQ(window.menuButton("no such item"), nullptr);
}

TEST_F(MenuButtonRowTest, ARowWithoutButtonsSaysWhatThePictureAnswers) {
  CanvasWindow window(*engine->impl);
  window.show();
  engine->Query("root link frame; frame locate 0, window 7j13;");
  window.refresh();
  EXPECT_EQ(window.menuButtons().shownHint(), "Try: click anywhere (frame)");
  engine->Query("buttons menu \"Go\";");
  window.refresh();
  EXPECT_EQ(window.menuButtons().shownHint(), "") << "buttons take the row";
  engine->Query("buttons erase; frame erase;");
  window.refresh();
  EXPECT_EQ(window.menuButtons().shownHint(), "") << "a picture that answers nothing";
}

// As soon as the picture has a menu, the first line of its buttons is on screen: a person sees
// the buttons without anything asking for one first.
TEST_F(MenuButtonRowTest, TheFirstLineOfMenuButtonsIsShownAsButtons) {
  CanvasWindow window(*engine->impl);
  window.resize(600, 660);
  window.show();
  engine->Query(menuOf(5).c_str());
  window.refresh();
  QCoreApplication::processEvents();
  MenuButtonRow& row = window.menuButtons();
  QStringList shown;
  for (QPushButton* button : row.findChildren<QPushButton*>())
    if (button->isVisible() && row.viewport()->rect().intersects(button->geometry()))
      shown << button->text();
  shown.sort();
  EXPECT_EQ(shown, (QStringList{"m0", "m1", "m2", "m3", "m4"}));
  EXPECT_EQ(row.shownHint(), "") << "no hint line while there are buttons";
}

namespace {

/// Presses \p key on the widget that has the keyboard and gives the text of the menu button
/// it moved to ("" when it left the buttons).
std::string tabTo(QWidget& window, int key) {
  QWidget* from = QApplication::focusWidget();
  if (from == nullptr) return "no focus";
  QKeyEvent press(QEvent::KeyPress, key,
                  key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
  QApplication::sendEvent(from, &press);
  QCoreApplication::processEvents();
  auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
  if (button == nullptr || !window.isAncestorOf(button)) return "";
  return button->text().toStdString();
}

} // namespace

// A menu far longer than the three lines in view: Tab still reaches every item in order, and
// Shift+Tab walks back; the button the keyboard is on is scrolled into view.
TEST_F(MenuButtonRowTest, TabReachesEveryButtonOfALongMenuInOrder) {
  CanvasWindow window(*engine->impl);
  window.resize(600, 660);
  window.show();
  window.activateWindow();
  engine->Query(menuOf(40).c_str());
  window.refresh();
  QCoreApplication::processEvents();
  MenuButtonRow& row = window.menuButtons();
  ASSERT_GT(row.lineCount(), MenuButtonRow::visibleLines);
  window.view().setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(window.view().hasFocus());
  for (int i = 0; i < 40; ++i) {
    const std::string reached = tabTo(window, Qt::Key_Tab);
    ASSERT_EQ(reached, "m" + std::to_string(i));
    auto* button = static_cast<QPushButton*>(QApplication::focusWidget());
    const QPoint centre = button->mapTo(&row, button->rect().center());
    EXPECT_TRUE(row.rect().contains(centre)) << reached << " is in view";
  }
  for (int i = 38; i >= 30; --i) ASSERT_EQ(tabTo(window, Qt::Key_Backtab), "m" + std::to_string(i));
}

// Right to left, the row starts at the right edge, as the rest of the window does.
TEST_F(MenuButtonRowTest, RightToLeftTheButtonsStartAtTheRightEdge) {
  CanvasWindow window(*engine->impl);
  window.setLayoutDirection(Qt::RightToLeft);
  window.resize(600, 660);
  window.show();
  engine->Query(menuOf(12).c_str());
  window.refresh();
  QCoreApplication::processEvents();
  MenuButtonRow& row = window.menuButtons();
  QPushButton* first = window.menuButton("m0");
  QPushButton* second = window.menuButton("m1");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const int rowRight = row.viewport()->width();
  EXPECT_GT(first->geometry().right(), rowRight - 12) << "m0 stands at the right edge";
  EXPECT_LT(second->geometry().right(), first->geometry().left()) << "m1 to its left";
  EXPECT_GE(first->geometry().left(), 0);
}

// The hint line and the session log's error lines read on the palette a desktop gives, dark as
// light: at least 4.5:1 against what they are drawn on, as the window shows them.
TEST_F(MenuButtonRowTest, HintsAndErrorLinesReadOnLightAndDarkPalettes) {
  const QPalette usual = QApplication::palette();
  QPalette dark = usual;
  dark.setColor(QPalette::Window, QColor(0x31, 0x31, 0x31));
  dark.setColor(QPalette::WindowText, QColor(0xDD, 0xDD, 0xDD));
  dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
  dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Text, QColor(0xDD, 0xDD, 0xDD));
  dark.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
  struct Case {
    const char* name;
    QPalette palette;
  };
  const Case cases[] = {{"light", usual}, {"dark", dark}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QApplication::setPalette(c.palette);
    CanvasWindow window(*engine->impl);
    window.show();
    engine->Query("root link frame; frame locate 0, window 7j13;");
    engine->RequestQ("b wibble;");
    engine->Respond();
    while (engine->ResultQ().length() > 0) {
    }
    window.refresh();
    QCoreApplication::processEvents();
    auto* hint = window.findChild<QLabel*>("pictureHint");
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->isVisible());
    EXPECT_GE(ContrastColour::ratio(hint->palette().color(hint->foregroundRole()),
                                    window.menuButtons().palette().color(QPalette::Window)),
              ContrastColour::readable);
    const auto* list = window.sessionLog().findChild<QAbstractItemView*>();
    ASSERT_NE(list, nullptr);
    int errors = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
      const QModelIndex index = list->model()->index(row, 0);
      const QVariant colour = index.data(Qt::ForegroundRole);
      if (!colour.isValid()) continue;
      ++errors;
      EXPECT_GE(
          ContrastColour::ratio(colour.value<QColor>(), list->palette().color(QPalette::Base)),
          ContrastColour::readable)
          << index.data().toString().toStdString();
    }
    EXPECT_GT(errors, 0) << "the wrong request's lines are coloured";
    engine->Query("frame erase;");
  }
  QApplication::setPalette(usual);
}
