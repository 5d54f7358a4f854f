#include "tests/program/ProgramFixture.h"

#include "client/ApplAdmin.h"
#include "driver/ManagerDriver.h"
#include "manager/Catalogue.h"
#include "manager/ResourceIds.h"
#include "platform/engine/canvas/CanvasAccessible.h"
#include "platform/engine/canvas/CanvasView.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/MenuButtonRow.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/help/HelpMgr.h"
#include "tests/support/DialogControls.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace kanvo;

namespace {

// The program with its canvas window shown, as a screen reader and a keyboard user meet it:
// the canvas is asked through the toolkit's accessibility interfaces, keys are sent to the
// widget that has the focus.
class CanvasAccessibilityTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    QAccessible::setActive(true);
    canvas = std::make_unique<CanvasWindow>(*engine->impl);
    driver = std::make_unique<ManagerDriver>(*engine->impl, *canvas);
    canvas->show();
    canvas->activateWindow();
    canvas->view().setFocus();
    settle();
  }
  void TearDown() override {
    driver.reset();
    canvas.reset();
    QAccessible::setActive(false);
    ProgramTest::TearDown();
  }
  /// The loop settles and the window shows the engine's state, as the engine's own canvas
  /// window is brought up to date after each change.
  void shown() {
    settle();
    canvas->refresh();
  }
  /// A person picks entry \p index of the application box.
  void choose(int index) {
    chooseApplication(index);
    canvas->refresh();
  }
  QAccessibleInterface* picture() const {
    return QAccessible::queryAccessibleInterface(&canvas->view());
  }
  /// The picture's children as a reader reads them: role, name and actions.
  Lines children() const {
    Lines seen;
    QAccessibleInterface* canvasInterface = picture();
    for (int i = 0; i < canvasInterface->childCount(); ++i) {
      QAccessibleInterface* part = canvasInterface->child(i);
      std::string line = part->role() == QAccessible::Button ? "button " : "graphic ";
      line += part->text(QAccessible::Name).toStdString();
      const auto* actions = part->actionInterface();
      line += " [" + actions->actionNames().join(",").toStdString() + "]";
      seen.push_back(line);
    }
    return seen;
  }
  /// A key pressed on whatever has the focus; the loop settles.
  void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, code, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers);
    QApplication::sendEvent(target, &release);
    shown();
  }

  std::unique_ptr<CanvasWindow> canvas;
  std::unique_ptr<ManagerDriver> driver;
};

} // namespace

// The demonstrations' parts, as a reader reads the canvas: each with its role, its name and
// what it offers, in the order the picture draws them; each focusable, inside the canvas.
TEST_F(CanvasAccessibilityTest, TheCanvasChildrenAreThePartsOfEachDemonstration) {
  struct Case {
    const char* application;
    int entry;
    Lines parts;
  };
  const std::string moves = "move left,move right,move up,move down";
  const Case cases[] = {
      {.application = "myApp",
       .entry = 1,
       .parts = {"graphic pivot [" + moves + ",SetFocus]", "button oscar [Press,SetFocus]"}},
      {.application = "openApp", .entry = 2, .parts = {}},
      {.application = "slinkApp",
       .entry = 3,
       .parts = {"graphic frame [Press," + moves + ",SetFocus]"}},
      {.application = "splineApp",
       .entry = 4,
       .parts = {"button pick [Press,SetFocus]", "button therm [Press,SetFocus]"}},
      {.application = "tessApp", .entry = 5, .parts = {"graphic pivot [" + moves + ",SetFocus]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.application);
    ScriptedUi::answerFiles({"openApp.kvs"});
    choose(c.entry);
    QAccessibleInterface* canvasInterface = picture();
    ASSERT_NE(canvasInterface, nullptr);
    EXPECT_EQ(canvasInterface->role(), QAccessible::Canvas);
    EXPECT_EQ(canvasInterface->text(QAccessible::Name), "Picture");
    EXPECT_EQ(children(), c.parts);
    const QRect area(canvas->view().mapToGlobal(QPoint(0, 0)), canvas->view().size());
    for (int i = 0; i < canvasInterface->childCount(); ++i) {
      QAccessibleInterface* part = canvasInterface->child(i);
      SCOPED_TRACE(part->text(QAccessible::Name).toStdString());
      EXPECT_TRUE(part->state().focusable);
      EXPECT_FALSE(part->state().focused) << "no part has the keyboard yet";
      EXPECT_FALSE(part->rect().isEmpty());
      EXPECT_TRUE(area.contains(part->rect().center()));
      EXPECT_EQ(part->parent(), canvasInterface);
      EXPECT_EQ(canvasInterface->indexOfChild(part), i);
      EXPECT_EQ(canvasInterface->childAt(part->rect().center().x(), part->rect().center().y()),
                part);
      EXPECT_FALSE(part->text(QAccessible::Description).isEmpty());
    }
  }
}

// "Press" does what the mouse does at the part's click point: the same response lines, and
// what the application makes of them.
TEST_F(CanvasAccessibilityTest, PressGivesTheResponsesOfAMouseClick) {
  choose(myAppEntry);
  CanvasView& view = canvas->view();
  const auto at = view.pixelOn("oscar");
  ASSERT_TRUE(at.has_value());
  QMouseEvent down(QEvent::MouseButtonPress, *at, view.mapToGlobal(*at), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, *at, view.mapToGlobal(*at), Qt::LeftButton,
                 Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &up);
  shown();
  const Lines byMouse = lines(IDC_RESPONSEQ);
  ASSERT_EQ(byMouse.size(), 2u);
  EXPECT_EQ(byMouse[0], "oscar");

  choose(0);
  choose(myAppEntry);
  QAccessibleInterface* oscar = picture()->child(1);
  ASSERT_EQ(oscar->text(QAccessible::Name), "oscar");
  oscar->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  shown();
  EXPECT_EQ(lines(IDC_RESPONSEQ), byMouse);
  EXPECT_EQ(lines(IDC_RESULT), Lines{"Pivot now shown"});
}

// A step of a draggable part is a drag: the response of its drop, and the part where the
// step put it.
TEST_F(CanvasAccessibilityTest, AStepOfADraggablePartSendsTheResponsesOfADrag) {
  choose(myAppEntry);
  const std::string before = queryResults("pivot pos").text();
  QAccessibleInterface* pivot = picture()->child(0);
  ASSERT_EQ(pivot->text(QAccessible::Name), "pivot");
  const QRect was = pivot->rect();
  pivot->actionInterface()->doAction("move right");
  shown();
  const Lines dropped = lines(IDC_RESPONSEQ);
  ASSERT_EQ(dropped.size(), 2u);
  EXPECT_EQ(dropped[0], "pivot");
  // The drop is where the part now is, a step to the right of where it was.
  EXPECT_EQ(dropped[1], queryResults("pivot pos").text());
  double x0 = 0, y0 = 0, x = 0, y = 0;
  ASSERT_EQ(std::sscanf(before.c_str(), "%lfj%lf", &x0, &y0), 2) << before;
  ASSERT_EQ(std::sscanf(dropped[1].c_str(), "%lfj%lf", &x, &y), 2) << dropped[1];
  EXPECT_GT(x, x0);
  EXPECT_NEAR(y, y0, 1e-3);
  EXPECT_NEAR(pivot->rect().center().x() - was.center().x(), CanvasView::keyStep, 1.5);
}

// From the canvas, Tab walks the picture's parts in order, then the menu buttons; Enter
// clicks the part the keyboard is on, the arrows drag a draggable one (with Shift, further),
// and the reader is told where the keyboard is.
TEST_F(CanvasAccessibilityTest, TheKeyboardReachesEveryPartAndMenuButton) {
  choose(myAppEntry);
  CanvasView& view = canvas->view();
  ASSERT_TRUE(view.hasFocus());
  Lines reached;
  for (int press = 0; press < 7; ++press) {
    key(Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (now == &view)
      reached.push_back("part " + view.keyboardPart());
    else if (auto* button = qobject_cast<QPushButton*>(now))
      reached.push_back("button " + button->text().toStdString());
    else
      reached.push_back("other");
  }
  EXPECT_EQ(reached, (Lines{"part pivot", "part oscar", "button Nopivot", "button Pivot",
                            "button Animate", "button trig", "button Close"}));

  // Back into the picture from its end: Shift+Tab from the first button lands on oscar.
  for (int press = 0; press < 5; ++press) key(Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), &view);
  EXPECT_EQ(view.keyboardPart(), "oscar");
  EXPECT_TRUE(picture()->child(1)->state().focused);
  EXPECT_EQ(picture()->focusChild(), picture()->child(1));

  key(Qt::Key_Return);
  EXPECT_EQ(lines(IDC_RESPONSEQ).front(), "oscar");
  EXPECT_EQ(lines(IDC_RESULT), Lines{"Pivot now shown"});

  key(Qt::Key_Backtab); // back to pivot
  ASSERT_EQ(view.keyboardPart(), "pivot");
  struct Step {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    double dx, dy; // in pixels, y down
  };
  const Step steps[] = {
      {"a step down", Qt::Key_Down, Qt::NoModifier, 0, CanvasView::keyStep},
      {"a bigger step left", Qt::Key_Left, Qt::ShiftModifier, -CanvasView::bigKeyStep, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const QPointF was = view.partExtent("pivot").center();
    key(step.key, step.modifiers);
    EXPECT_EQ(lines(IDC_RESPONSEQ), (Lines{"pivot", queryResults("pivot pos").text()}));
    const QPointF now = view.partExtent("pivot").center();
    EXPECT_NEAR(now.x() - was.x(), step.dx, 1.5);
    EXPECT_NEAR(now.y() - was.y(), step.dy, 1.5);
    EXPECT_EQ(view.keyboardPart(), "pivot") << "the keyboard stays with the dragged part";
  }
}

// On a part that only takes clicks (splineApp's thermometer) the arrows choose where Enter
// clicks, as a person chooses where to click with the mouse: further right, a larger reading.
TEST_F(CanvasAccessibilityTest, OnAClickOnlyPartTheArrowsChooseWhereEnterClicks) {
  choose(4); // splineApp
  CanvasView& view = canvas->view();
  while (view.keyboardPart() != "therm") {
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &view) << "therm is among the parts";
  }
  const auto clickedX = [this] {
    const Lines responses = lines(IDC_RESPONSEQ);
    EXPECT_EQ(responses.size(), 2u);
    if (responses.size() != 2) return std::nan("");
    EXPECT_EQ(responses.front(), "therm");
    double x = 0, y = 0;
    EXPECT_EQ(std::sscanf(responses.back().c_str(), "%lfj%lf", &x, &y), 2) << responses.back();
    return x;
  };
  // From its click point, the thermometer's end (a reading of 0), a little way in; then
  // further.
  key(Qt::Key_Right, Qt::ShiftModifier);
  key(Qt::Key_Return);
  const double first = clickedX();
  EXPECT_GT(first, 0);
  key(Qt::Key_Right, Qt::ShiftModifier);
  key(Qt::Key_Return);
  const double further = clickedX();
  EXPECT_GT(further, first);
  // The same place again, as long as the keyboard stays on the part.
  key(Qt::Key_Return);
  EXPECT_DOUBLE_EQ(clickedX(), further);
  key(Qt::Key_Left, Qt::ShiftModifier);
  key(Qt::Key_Return);
  EXPECT_DOUBLE_EQ(clickedX(), first);
}

// The keyboard on a part shows: a ring around it, where the picture itself is drawn
// otherwise; the mouse takes the ring away.
TEST_F(CanvasAccessibilityTest, ThePartTheKeyboardIsOnHasAVisibleRing) {
  choose(myAppEntry);
  CanvasView& view = canvas->view();
  const QImage plain = static_cast<QWidget&>(view).grab().toImage();
  key(Qt::Key_Tab);
  key(Qt::Key_Tab);
  ASSERT_EQ(view.keyboardPart(), "oscar");
  const QImage ringed = static_cast<QWidget&>(view).grab().toImage();
  const QRect box = view.partExtent("oscar").toAlignedRect().adjusted(-6, -6, 6, 6);
  const QColor highlight = view.palette().color(QPalette::Highlight);
  int changedOnRing = 0, changedElsewhere = 0, highlighted = 0;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x) {
      if (plain.pixel(x, y) == ringed.pixel(x, y)) continue;
      const bool onRing = box.contains(x, y) && !box.adjusted(8, 8, -8, -8).contains(x, y);
      ++(onRing ? changedOnRing : changedElsewhere);
      if (ringed.pixelColor(x, y) == highlight) ++highlighted;
    }
  EXPECT_GT(changedOnRing, 2 * (box.width() + box.height()));
  EXPECT_EQ(changedElsewhere, 0);
  EXPECT_GT(highlighted, box.width());
  const QPointF at = view.partExtent("pivot").center();
  QMouseEvent down(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &down);
  EXPECT_EQ(view.keyboardPart(), "");
  QMouseEvent up(QEvent::MouseButtonRelease, at, view.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QApplication::sendEvent(&view, &up);
  shown();
}

namespace {

// Every accessibility event raised, as the bridge to a screen reader would get it.
std::vector<std::pair<QAccessible::Event, std::string>>* raised = nullptr;

void keepEvent(QAccessibleEvent* event) {
  if (raised == nullptr) return;
  QAccessibleInterface* from = event->accessibleInterface();
  raised->emplace_back(event->type(),
                       from != nullptr ? from->text(QAccessible::Name).toStdString() : "");
}

} // namespace

// A reader follows the picture: new parts come with a reorder of the canvas, a moved part
// with a change of its place, the keyboard with a focus event on the part.
TEST_F(CanvasAccessibilityTest, ChangesOfThePictureRaiseTheEventsReadersFollow) {
  std::vector<std::pair<QAccessible::Event, std::string>> events;
  raised = &events;
  const auto handler = CanvasAccessible::listen(keepEvent);
  auto seen = [&events](QAccessible::Event type, const std::string& name) {
    return std::count(events.begin(), events.end(), std::pair{type, name});
  };
  picture()->childCount(); // a reader looks at the canvas
  choose(myAppEntry);
  EXPECT_GE(seen(QAccessible::ObjectReorder, "Picture"), 1);
  events.clear();
  picture()->child(0)->actionInterface()->doAction("move up");
  shown();
  EXPECT_GE(seen(QAccessible::LocationChanged, "pivot"), 1);
  EXPECT_EQ(seen(QAccessible::ObjectReorder, "Picture"), 0) << "the same parts";
  events.clear();
  key(Qt::Key_Tab);
  EXPECT_EQ(seen(QAccessible::Focus, "pivot"), 1);
  events.clear();
  choose(0);
  EXPECT_GE(seen(QAccessible::ObjectReorder, "Picture"), 1);
  EXPECT_EQ(picture()->childCount(), 0);
  CanvasAccessible::listen(handler);
  raised = nullptr;
}

// Walking the word list with the arrow keys shows each word's help page beside the dialog and
// leaves the keyboard in the list; the Help button, asked for help to read, gives it the help.
TEST_F(CanvasAccessibilityTest, BrowsingTheWordListLeavesTheKeyboardInTheList) {
  HelpMgr::setViewerEnabled(true);
  dialog->activateWindow();
  chooseEntry(comboBox(dialog, IDC_AVAILABLE), Catalogue::Parameters);
  QListWidget* words = listWidget(dialog, IDC_RESULT);
  words->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  ASSERT_TRUE(words->hasFocus());
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    HelpMgr::resetCalls();
    key(Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(HelpMgr::calls().size(), 2u) << "the word's page was asked for";
    EXPECT_EQ(QApplication::focusWidget(), words);
  }
  const auto viewers = QApplication::topLevelWidgets();
  QWidget* viewer = nullptr;
  for (QWidget* w : viewers)
    if (w->objectName() == "helpViewer") viewer = w;
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  clickButton(dialog, IDC_HELPBUTTON);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), viewer);
  viewer->close();
  HelpMgr::setViewerEnabled(false);
}
