/*
 * Checks a proxy style that puts off making the bar extension icons until something looks at them,
 * and that its icons, menu bar and group box frames match plain Fusion pixel for pixel. A counting
 * style sits beneath the style under test and tallies icon requests in a map owned by the fixture,
 * so a test can tell at which step the base style was asked. Reference pictures come from a
 * separate Fusion style and so leave the tally alone.
 */
#include "platform/widgets/ProgramStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace kanvo;

namespace {

// The toolkit's Fusion style, counting the standard icons it is asked to make.
class CountingStyle : public QProxyStyle {
public:
  // The tally belongs to the caller and must outlive this style. Holding it by reference lets a
  // test read the counts after handing the style over.
  explicit CountingStyle(std::map<QStyle::StandardPixmap, int>& made)
      : QProxyStyle(QStyleFactory::create("Fusion")), made(made) {}
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    // A kind not asked for before starts at zero here. The method is const, yet may write through
    // the reference.
    ++made[which];
    return QProxyStyle::standardIcon(which, option, widget);
  }

private:
  std::map<QStyle::StandardPixmap, int>& made;
};

// Each test sets the application's style; the one it found comes back afterwards.
class ProgramStyleTest : public ::testing::Test {
protected:
  // The name is kept, not the pointer: QApplication deletes the style it owns when another is set,
  // so TearDown has to create a new one.
  void SetUp() override { before = QApplication::style()->name(); }
  void TearDown() override { QApplication::setStyle(QStyleFactory::create(before)); }

  /// A window too narrow for its menu bar: the bar's extension button shows.
  static std::unique_ptr<QMainWindow> narrowWindow() {
    auto window = std::make_unique<QMainWindow>();
    for (const char* title : {"Picture", "View", "Session", "Window", "Help", "Extras"})
      window->menuBar()->addMenu(QString::fromLatin1(title))->addAction("Entry");
    window->setCentralWidget(new QWidget);
    window->resize(140, 120);
    return window;
  }
  /// What a person sees of the menu bar of \p window once shown.
  static QImage shownBar(QMainWindow& window) {
    window.show();
    // Showing and laying out can post further events, so several rounds run before the bar is
    // grabbed.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return window.menuBar()->grab().toImage();
  }

  std::map<QStyle::StandardPixmap, int> made;
  QString before;
};

constexpr QStyle::StandardPixmap horizontal = QStyle::SP_ToolBarHorizontalExtensionButton;

} // namespace

TEST_F(ProgramStyleTest, AnExtensionIconIsMadeWhenFirstLookedAtAndLooksAsTheStylesOwn) {
  using Look = std::function<void(QIcon&)>;
  struct Case {
    const char* name;
    QStyle::StandardPixmap which;
    Look look;
  };
  // Each row reaches the icon through a different QIcon call, and any one of them alone must cause
  // it to be made.
  const Case cases[] = {
      {.name = "pixmap", .which = horizontal, .look = [](QIcon& icon) { (void)icon.pixmap(16); }},
      {.name = "size",
       .which = QStyle::SP_ToolBarVerticalExtensionButton,
       .look = [](QIcon& icon) { (void)icon.actualSize(QSize(16, 16)); }},
      {.name = "sizes",
       .which = horizontal,
       .look = [](QIcon& icon) { (void)icon.availableSizes(); }},
      {.name = "paint",
       .which = horizontal,
       .look =
           [](QIcon& icon) {
             // The canvas is left unfilled because its pixels are never compared; only the request
             // made by painting counts.
             QImage canvas(16, 16, QImage::Format_ARGB32);
             QPainter painter(&canvas);
             icon.paint(&painter, canvas.rect());
           }},
  };
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three rows share the horizontal button, so counts left from an earlier row would spoil the
    // zero expected below.
    made.clear();
    ProgramStyle style(new CountingStyle(made));
    QIcon icon = style.standardIcon(c.which);
    EXPECT_EQ(made[c.which], 0);
    // Asking whether the icon is null must be answered without making it, hence the second check
    // for zero.
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(made[c.which], 0);
    c.look(icon);
    EXPECT_EQ(made[c.which], 1);
    const QIcon own = fusion->standardIcon(c.which);
    EXPECT_EQ(icon.availableSizes(), own.availableSizes());
    EXPECT_EQ(icon.pixmap(16).toImage(), own.pixmap(16).toImage());
    // Made once: looking again asks the style for nothing more.
    EXPECT_EQ(made[c.which], 1);
  }
}

TEST_F(ProgramStyleTest, OtherIconsAndIconsForAnOptionAreTheStylesAtOnce) {
  ProgramStyle style(new CountingStyle(made));
  (void)style.standardIcon(QStyle::SP_TitleBarCloseButton);
  EXPECT_EQ(made[QStyle::SP_TitleBarCloseButton], 1);
  // The returned icon is dropped unused, so a count of one can only come from the call itself.
  QStyleOption rightToLeft;
  rightToLeft.direction = Qt::RightToLeft;
  (void)style.standardIcon(horizontal, &rightToLeft);
  EXPECT_EQ(made[horizontal], 1);
}

TEST_F(ProgramStyleTest, AMenuBarMakesItsExtensionIconOnlyWhenShownAndShowsItAsBefore) {
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  std::unique_ptr<QMainWindow> plain = narrowWindow();
  const QImage expected = shownBar(*plain);
  // The plain window goes before the application's style is replaced, so it never takes on the
  // style under test.
  plain.reset();

  QApplication::setStyle(new ProgramStyle(new CountingStyle(made)));
  std::unique_ptr<QMainWindow> window = narrowWindow();
  // Building the bar with its menus has asked for no icon yet; the count rises to one only through
  // showing it.
  EXPECT_EQ(made[horizontal], 0);
  const QImage shown = shownBar(*window);
  // Qt gives its internal extension button this object name.
  auto* extension = window->menuBar()->findChild<QToolButton*>("qt_menubar_ext_button");
  ASSERT_NE(extension, nullptr);
  EXPECT_TRUE(extension->isVisible());
  EXPECT_EQ(made[horizontal], 1);
  EXPECT_EQ(shown, expected);
}

TEST_F(ProgramStyleTest, AGroupBoxFrameLooksAsTheFusionStylesOwn) {
  struct Case {
    const char* name;
    const char* title;
    bool checkable;
  };
  const Case cases[] = {
      {.name = "titled", .title = "Applications", .checkable = false},
      {.name = "bare", .title = "", .checkable = false},
      {.name = "checkable", .title = "", .checkable = true},
      {.name = "titled and checkable", .title = "Queues", .checkable = true},
  };
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
  ProgramStyle style(QStyleFactory::create("Fusion"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A widget does not own the style set on it, so both styles are declared outside the loop and
    // outlive each box. One box is grabbed under both, leaving the style as the only difference.
    QGroupBox box(QString::fromLatin1(c.title));
    box.setCheckable(c.checkable);
    box.resize(160, 90);
    box.setStyle(fusion.get());
    const QImage expected = box.grab().toImage();
    box.setStyle(&style);
    EXPECT_EQ(box.grab().toImage(), expected);
  }
}
