/*
 * Checks the canvas menus as a person meets them: which keys an entry carries, which command a key
 * press ends in, and in which language the entries read. Entries are looked up by a fixed name
 * through action(), so the checks do not depend on the text shown. Most tests build a real
 * CanvasWindow on the fixture's engine; the test of keys across windows puts CanvasMenus on a
 * plain main window and lets its actions record their names. Tests that press keys first wait
 * until the target window is active. State outside the window, such as the program seam or the
 * language, is set before the window that should show it is made.
 */
#include "platform/engine/canvas/CanvasMenus.h"
#include "platform/engine/canvas/CanvasWindow.h"
#include "platform/engine/canvas/KVIfcImpl.h"
#include "platform/engine/canvas/MenuButtonRow.h"
#include "platform/engine/canvas/SessionLogDock.h"
#include "platform/framework/CWinApp.h"
#include "platform/services/ProgramSeam.h"
#include "tests/engine/canvas/CanvasFixture.h"
#include "translations/ProgramLanguage.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <vector>

using namespace kanvo;

namespace {

using CanvasMenusTest = CanvasFixture;

} // namespace

TEST_F(CanvasMenusTest, TheCanvasMenusShowEveryShortcut) {
  CanvasWindow window(*engine->impl);
  struct Case {
    const char* entry;
    std::vector<QKeySequence> keys;
  };
  // The order of the keys counts: the first is the one QAction::shortcut() gives and a menu shows
  // beside the entry. For "close" that is Ctrl+W, with Ctrl+Q second.
  const Case cases[] = {
      {"clientManager", {QKeySequence("Ctrl+M")}},
      {"requestHistory", {QKeySequence("Ctrl+H")}},
      {"exportPicture", {QKeySequence("Ctrl+E")}},
      {"close", {QKeySequence("Ctrl+W"), QKeySequence("Ctrl+Q")}},
      {"zoomIn", {QKeySequence("Ctrl+="), QKeySequence("Ctrl++")}},
      {"zoomOut", {QKeySequence("Ctrl+-")}},
      {"resetView", {QKeySequence("Ctrl+0")}},
      {"panLeft", {QKeySequence("Ctrl+Left")}},
      {"panDown", {QKeySequence("Ctrl+Down")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    QAction* action = window.menus().action(c.entry);
    ASSERT_NE(action, nullptr);
    const QList<QKeySequence> keys = action->shortcuts();
    EXPECT_EQ(std::vector<QKeySequence>(keys.begin(), keys.end()), c.keys);
    // An entry with more than one key names them all in its text.
    if (c.keys.size() > 1) {
      // A menu shows just the primary shortcut by itself, so the second key has to stand in the
      // text. It is compared in native form, because the platform decides how a key is spelled.
      EXPECT_TRUE(action->text().contains(c.keys[1].toString(QKeySequence::NativeText)));
    }
  }
  ASSERT_NE(window.menus().action("sessionLog"), nullptr);
  EXPECT_TRUE(window.menus().action("sessionLog")->isCheckable());
}

namespace {

// An application object whose help command only counts.
class CountsHelp : public CWinApp {
public:
  // Rises only when ID_HELP reaches the application object through its message map; no test calls
  // onHelp itself.
  int asked = 0;
  void onHelp() { ++asked; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountsHelp, CWinApp)
ON_COMMAND(ID_HELP, CountsHelp::onHelp)
END_MESSAGE_MAP()

} // namespace

TEST_F(CanvasMenusTest, F1InTheCanvasGivesTheApplicationsHelpCommand) {
  CountsHelp app;
  // Constructing a CWinApp makes it the application that AfxGetApp() returns. The help command
  // must find this object, so the test stops here if another one holds that place.
  ASSERT_EQ(AfxGetApp(), &app);
  CanvasWindow window(*engine->impl);
  window.show();
  window.activateWindow();
  // Qt gives window shortcuts to the active window, so a key pressed before activation could be
  // lost and the count would stay 0.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QAction* help = window.menus().action("help");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
  QTest::keyClick(&window.view(), Qt::Key_F1);
  EXPECT_EQ(app.asked, 1);
  // The second way to the same command, as when the menu entry is chosen. The count carries on
  // from the key press, hence 2 and not 1.
  help->trigger();
  EXPECT_EQ(app.asked, 2);
}

// The program's own reload: the canvas offers it only when the program has one, under Ctrl+R.
TEST_F(CanvasMenusTest, ReloadModulesIsOfferedOnlyWhenTheProgramHasIt) {
  {
    // With nothing in the seam the entry is absent, not merely disabled: action() gives null. The
    // inner scope ends this window before the seam is filled.
    CanvasWindow without(*engine->impl);
    EXPECT_EQ(without.menus().action("reloadModules"), nullptr);
  }
  // The commands go back to none however the test ends.
  const struct Uninstall {
    // A failed ASSERT returns from the test at once, and this destructor still runs. The installed
    // function refers to the local counter below, so it must not stay in the seam after the test.
    ~Uninstall() { programSeam() = ProgramSeam(); }
  } uninstall;
  int reloads = 0;
  programSeam().reloadModules = [&reloads] { ++reloads; };
  CanvasWindow window(*engine->impl);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QAction* reload = window.menus().action("reloadModules");
  ASSERT_NE(reload, nullptr);
  EXPECT_EQ(reload->shortcut(), QKeySequence("Ctrl+R"));
  QTest::keyClick(&window.view(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(reloads, 1);
}

// The canvas's keys as a person presses them with the focus in another window of the program
// (the Client Manager has it at start), and in the canvas window itself.
TEST_F(CanvasMenusTest, TheCanvasKeysWorkFromEveryWindowExceptItsOwnWindowKeys) {
  std::vector<std::string> ran;
  // Makes one slot for each entry: the slot keeps the name's pointer, which is a string literal
  // here, and appends to the shared list, so ran shows which entries ran and in what order.
  const auto record = [&ran](const char* name) { return [&ran, name] { ran.push_back(name); }; };
  QMainWindow canvas;
  CanvasMenus menus(canvas, nullptr, true);
  // Each entry's action, connected as the canvas window connects it.
  const struct {
    const char* entry;
    const char* runs;
  } entries[] = {
      {.entry = "clientManager", .runs = "manager"},
      {.entry = "requestHistory", .runs = "history"},
      {.entry = "exportPicture", .runs = "export"},
      {.entry = "reloadModules", .runs = "reload"},
      {.entry = "close", .runs = "close"},
      {.entry = "zoomIn", .runs = "zoom in"},
      {.entry = "zoomOut", .runs = "zoom out"},
      {.entry = "resetView", .runs = "reset"},
      {.entry = "help", .runs = "help"},
      {.entry = "panLeft", .runs = "pan"},
      {.entry = "panRight", .runs = "pan"},
      {.entry = "panUp", .runs = "pan"},
      {.entry = "panDown", .runs = "pan"},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.entry);
    QAction* action = menus.action(e.entry);
    ASSERT_NE(action, nullptr);
    // All four pan entries record the same "pan", so a case shows that a pan ran but not its
    // direction. With canvas as the context object, the connections end when it is destroyed.
    QObject::connect(action, &QAction::triggered, &canvas, record(e.runs));
  }
  auto* canvasFocus = new QPushButton("canvas", &canvas);
  canvas.setCentralWidget(canvasFocus);
  canvas.show();
  // Has no parent, so it is a top-level window of its own and not part of the canvas window. Its
  // button and text box tell apart a focus that ignores Ctrl+Left from one that uses it for
  // editing.
  QWidget other;
  auto* button = new QPushButton("other", &other);
  auto* text = new QLineEdit(&other);
  auto* layout = new QVBoxLayout(&other);
  layout->addWidget(button);
  layout->addWidget(text);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

  enum class Where { OtherButton, OtherText, Canvas };
  struct Case {
    const char* name;
    Where where;
    QKeyCombination key;
    std::vector<std::string> runs;
  };
  // An empty runs means that no canvas entry may react. The line runs through single entries too:
  // "close" answers Ctrl+Q from the other window, but Ctrl+W only in the canvas window, as the
  // cases near the end show.
  const Case cases[] = {
      {.name = "Ctrl+H from another window",
       .where = Where::OtherButton,
       .key = Qt::CTRL | Qt::Key_H,
       .runs = {"history"}},
      {.name = "Ctrl+M from another window",
       .where = Where::OtherButton,
       .key = Qt::CTRL | Qt::Key_M,
       .runs = {"manager"}},
      {.name = "Ctrl+E from another window",
       .where = Where::OtherButton,
       .key = Qt::CTRL | Qt::Key_E,
       .runs = {"export"}},
      {.name = "Ctrl+R from another window",
       .where = Where::OtherButton,
       .key = Qt::CTRL | Qt::Key_R,
       .runs = {"reload"}},
      {.name = "Ctrl+Q from another window",
       .where = Where::OtherButton,
       .key = Qt::CTRL | Qt::Key_Q,
       .runs = {"close"}},
      {.name = "Ctrl+= from another window",
       .where = Where::OtherButton,
       .key = Qt::CTRL | Qt::Key_Equal,
       .runs = {"zoom in"}},
      {.name = "Ctrl+- from a text box",
       .where = Where::OtherText,
       .key = Qt::CTRL | Qt::Key_Minus,
       .runs = {"zoom out"}},
      {.name = "Ctrl+W closes only the window it is pressed in",
       .where = Where::OtherButton,
       .key = Qt::CTRL | Qt::Key_W,
       .runs = {}},
      {.name = "Ctrl+Left moves a text box's cursor",
       .where = Where::OtherText,
       .key = Qt::CTRL | Qt::Key_Left,
       .runs = {}},
      {.name = "Ctrl+0 from another window",
       .where = Where::OtherButton,
       .key = Qt::CTRL | Qt::Key_0,
       .runs = {}},
      {.name = "F1 is the other window's own help",
       .where = Where::OtherButton,
       .key = QKeyCombination(Qt::Key_F1),
       .runs = {}},
      {.name = "a text box's own Ctrl+A",
       .where = Where::OtherText,
       .key = Qt::CTRL | Qt::Key_A,
       .runs = {}},
      {.name = "Ctrl+W in the canvas window",
       .where = Where::Canvas,
       .key = Qt::CTRL | Qt::Key_W,
       .runs = {"close"}},
      {.name = "Ctrl+Left in the canvas window",
       .where = Where::Canvas,
       .key = Qt::CTRL | Qt::Key_Left,
       .runs = {"pan"}},
      {.name = "Ctrl+H in the canvas window",
       .where = Where::Canvas,
       .key = Qt::CTRL | Qt::Key_H,
       .runs = {"history"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cast gives the two branches of different widget classes a common type; the button then
    // converts to QWidget* as well.
    QWidget* focus = c.where == Where::Canvas      ? canvasFocus
                     : c.where == Where::OtherText ? static_cast<QWidget*>(text)
                                                   : button;
    // The window is activated before the focus is set, and ran is emptied after both, so a case
    // starts from its own window and counts nothing from the case before.
    focus->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(focus->window()));
    focus->setFocus();
    ran.clear();
    QTest::keyClick(focus, c.key.key(), c.key.keyboardModifiers());
    // The whole list is compared, so an entry that ran twice for one press fails as surely as one
    // that did not run.
    EXPECT_EQ(ran, c.runs);
  }
}

// Under a German locale the menus speak German, beside the toolkit's own texts; the entries are
// found by the same names, and the picture's own menu items stay exactly as the picture has
// them.
TEST_F(CanvasMenusTest, UnderAGermanLocaleTheMenusAreGermanAndTheirNamesStay) {
  // Comes before the window is made, so that the menus are built with the German texts already in
  // place.
  ASSERT_TRUE(ProgramLanguage::install(QLocale(QLocale::German, QLocale::Germany)));
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {.name = "clientManager", .text = "Client Manager\u2026"},
      {.name = "requestHistory", .text = "Anfragenverlauf\u2026"},
      {.name = "exportPicture", .text = "Bild exportieren\u2026"},
      {.name = "help", .text = "Hilfe"},
      {.name = "zoomIn", .text = "Vergr\u00f6\u00dfern"},
      {.name = "resetView", .text = "Ansicht zur\u00fccksetzen"},
      {.name = "sessionLog", .text = "Sitzungsprotokoll"},
  };
  {
    CanvasWindow window(*engine->impl);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      QAction* entry = window.menus().action(c.name);
      ASSERT_NE(entry, nullptr);
      // Only the part before the first tab is compared, so anything an entry adds after a tab,
      // such as key names, does not matter here.
      EXPECT_EQ(entry->text().section('\t', 0, 0), QString::fromUtf8(c.text));
    }
    QStringList titles;
    // The titles are read with their ampersands, which mark the access keys: Alt+Z and Alt+A in
    // German.
    for (QAction* menu : window.menuBar()->actions()) titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"&Zeichenfl\u00e4che", "&Ansicht"}));
    // The pane under the picture speaks German too.
    EXPECT_EQ(window.sessionLog().windowTitle(), "Sitzungsprotokoll");
    // The toolkit's own texts come in German too.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    engine->Query("buttons menu \"Close\" \"trig\";");
    // Brings the buttons just requested into the window before they are read. "Close" is a good
    // probe, since it is a plain English word that a translation could have caught.
    window.refresh();
    EXPECT_EQ(window.menuButtons().items(), (std::vector<std::string>{"Close", "trig"}));
    EXPECT_EQ(window.menuButton("Close")->text(), "Close");
  }
  ProgramLanguage::uninstall();
  // A new window, made after the uninstall; the German one is already gone with its scope. This
  // shows that the language does not stick to later windows.
  CanvasWindow english(*engine->impl);
  EXPECT_EQ(english.menus().action("help")->text(), "Help");
}
