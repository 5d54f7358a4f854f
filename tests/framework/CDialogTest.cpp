/*
 * Drives framework dialogs built from a template and compares what the wrappers report with the Qt
 * widgets beneath them. The fixture tests act either on a Qt widget, as a person or toolkit code
 * would, or through a wrapper, as a program would, and then read the dialog's list of event
 * strings to see which of the two was notified. That list accumulates, so table-driven tests empty
 * it before every row, and in several tables a row starts from the selection the one before it
 * left. The plain CDialog tests register the template themselves and then create small subclasses
 * that end, focus, paint or delete themselves at a chosen moment.
 */
#include "platform/framework/CButton.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/Resources.h"
#include "tests/framework/DialogFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace kanvo;

using Events = std::vector<std::string>;

namespace {

// A person's double-click on line \p row: press, release, press, double-click, release.
void doubleClick(QListWidget* list, int row) {
  // The item's rectangle is in viewport coordinates, so the mouse events below go to the viewport,
  // not to the list. The row must exist, because item() gives null for one that does not.
  const QPoint at = list->visualItemRect(list->item(row)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

// A person opens the drop-down list and clicks entry \p index.
void choose(QComboBox* combo, int index) {
  // The list is opened before the entry is measured, so that the click lands on a view that is on
  // show and laid out.
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  const QPoint at = view->visualRect(view->model()->index(index, 0)).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

TEST_F(DialogFixture, WindowAndControlsAreNamedAndPlacedFromDialogUnits) {
  EXPECT_EQ(window()->objectName(), "dialog900");
  EXPECT_EQ(window()->windowTitle(), "Test dialog");

  // The base units are those of the font the dialog shows: four horizontal units are the
  // average width of its 52 letters, eight vertical ones its height.
  const QFontMetrics metrics(window()->font());
  // For example, 52 letters that take 370 pixels together average 7.115 pixels, which is what four
  // horizontal units should come to.
  const int letters =
      metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Four by eight units are mapped because that rectangle yields the base units themselves, with
  // no further scaling.
  RECT base{0, 0, 4, 8};
  dialog->MapDialogRect(&base);
  // The mapped value is a whole number of pixels and the average is not, so half a pixel of
  // rounding is allowed: 7 against 7.115 passes. The 1e-9 covers floating-point error when the
  // average lies exactly on a half.
  EXPECT_NEAR(base.right, letters / 52.0, 0.5 + 1e-9);
  EXPECT_EQ(base.bottom, metrics.height());
  // Maps a control's edges, not its size: (10, 20, 100, 40) is mapped as the rectangle 10, 20,
  // 110, 60. QRect wants a width and a height, so the mapped edges are subtracted again.
  const auto pixels = [&](int x, int y, int cx, int cy) {
    RECT r{x, y, x + cx, y + cy};
    dialog->MapDialogRect(&r);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  };
  EXPECT_EQ(window()->size(), pixels(0, 0, 200, 150).size());

  struct Row {
    int id;
    QRect pixels;
  };
  const Row rows[] = {
      {IDT_EDIT, pixels(10, 20, 100, 40)}, {IDT_SORTED, pixels(120, 20, 70, 40)},
      {IDT_GO, pixels(10, 130, 50, 14)},   {IDT_OTHER, pixels(70, 130, 50, 14)},
      {IDT_QUIET, pixels(75, 65, 40, 30)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    const QWidget* control = widget<QWidget>(row.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), row.pixels);
  }
  // A drop-down list keeps its closed height; its template width and position still hold.
  const auto* combo = widget<QComboBox>(IDT_COMBO);
  // Only the corner and the width are compared; the template's height of 50 units is left out on
  // purpose.
  EXPECT_EQ(combo->geometry().topLeft(), pixels(10, 65, 60, 50).topLeft());
  EXPECT_EQ(combo->width(), pixels(10, 65, 60, 50).width());
}

TEST_F(DialogFixture, ControlsAreTheKindsTheTemplateAsksFor) {
  EXPECT_NE(widget<QPlainTextEdit>(IDT_EDIT), nullptr);
  EXPECT_NE(widget<QListWidget>(IDT_SORTED), nullptr);
  EXPECT_NE(widget<QComboBox>(IDT_COMBO), nullptr);
  EXPECT_TRUE(widget<QPushButton>(IDT_GO)->isDefault());
  EXPECT_FALSE(widget<QPushButton>(IDT_OTHER)->isDefault());
  EXPECT_EQ(widget<QPushButton>(IDCANCEL)->text(), "Close");
  EXPECT_NE(wrapper<CListBox>(IDT_SORTED), nullptr);
  // An id that no control has gives null instead of a wrapper.
  EXPECT_EQ(dialog->GetDlgItem(4711), nullptr);
  EXPECT_EQ(dialog->GetDlgItem(IDT_GO)->GetDlgCtrlID(), IDT_GO);
  EXPECT_EQ(dialog->GetDlgItem(IDT_GO)->GetParent(), dialog.get());

  // Labels and group boxes carry their captions but no name.
  const QList<QLabel*> labels = window()->findChildren<QLabel*>();
  // findChildren searches the whole tree below the window, so a stray label anywhere in the dialog
  // would fail the count.
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.front()->text(), "Name");
  EXPECT_TRUE(labels.front()->objectName().isEmpty());
  // The alignment holds vertical flags too, so the horizontal one is tested by itself and not by
  // equality.
  EXPECT_TRUE(labels.front()->alignment() & Qt::AlignHCenter);
  const QList<QGroupBox*> groups = window()->findChildren<QGroupBox*>();
  ASSERT_EQ(groups.size(), 1);
  EXPECT_EQ(groups.front()->title(), "Frame");
  EXPECT_TRUE(groups.front()->objectName().isEmpty());
}

TEST_F(DialogFixture, InitDataFillsTheComboBoxWithoutSelectingOrNotifying) {
  auto* combo = wrapper<CComboBox>(IDT_COMBO);
  ASSERT_EQ(combo->GetCount(), 3);
  CString text;
  combo->GetLBText(2, text);
  EXPECT_EQ(text, "two");
  // A QComboBox makes its first entry current when it is added to an empty box. The framework has
  // to undo that quietly for the box to start with no selection.
  EXPECT_EQ(combo->GetCurSel(), CB_ERR);
  EXPECT_TRUE(dialog->events.empty());
}

TEST_F(DialogFixture, EnterPressesTheDefaultButtonAndCtrlEnterTypesALineBreak) {
  auto* edit = widget<QPlainTextEdit>(IDT_EDIT);
  edit->setFocus();
  QTest::keyClicks(edit, "a");
  // Ctrl+Enter has to reach the edit box as a line break, while the same key without Ctrl belongs
  // to the dialog.
  QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClicks(edit, "b");
  EXPECT_TRUE(dialog->events.empty());
  CString text;
  dialog->GetDlgItem(IDT_EDIT)->GetWindowText(text);
  // The widget holds a single break character, but the wrapper hands text out with the
  // two-character "\r\n".
  EXPECT_EQ(text, "a\r\nb");

  QTest::keyClick(edit, Qt::Key_Return);
  // Key_Enter with the keypad modifier is the numeric pad's key, which Qt reports separately from
  // Key_Return. Both must press the default button, hence two equal events.
  QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(dialog->events, (Events{"clicked 1005", "clicked 1005"}));
  dialog->GetDlgItem(IDT_EDIT)->GetWindowText(text);
  EXPECT_EQ(text, "a\r\nb") << "Enter must not type into the edit box";
}

TEST_F(DialogFixture, EnterGoesWhereTheFocusSays) {
  struct Row {
    int focus;
    Events expected;
    const char* why;
  };
  const Row rows[] = {
      {IDT_RETURN, {}, "an edit box with the want-return style keeps Enter"},
      {IDT_LINE, {"clicked 1005"}, "a single-line edit leaves Enter to the dialog"},
      {IDT_SORTED, {"clicked 1005"}, "a list box leaves Enter to the dialog"},
      {IDT_OTHER, {"clicked 1006"}, "a focused button is pressed itself"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // Events pile up from row to row, so without this the second row would also see the click of
    // an earlier one.
    dialog->events.clear();
    QWidget* focus = widget<QWidget>(row.focus);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_EQ(dialog->events, row.expected) << row.why;
  }
  // The want-return box got exactly one Enter, in the first row, so it must hold one line break
  // and nothing else.
  CString typed;
  dialog->GetDlgItem(IDT_RETURN)->GetWindowText(typed);
  EXPECT_EQ(typed, "\r\n");
}

TEST_F(DialogFixture, DisabledDefaultButtonIgnoresEnter) {
  dialog->GetDlgItem(IDT_GO)->EnableWindow(FALSE);
  QWidget* edit = widget<QWidget>(IDT_EDIT);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
  // An empty list shows two things: the disabled button was not pressed, and Enter did not fall
  // through to another button.
  EXPECT_TRUE(dialog->events.empty());
}

TEST_F(DialogFixture, EveryCancelCommandReachesOnCancelAndHidesTheWindow) {
  struct Row {
    const char* way;
    // A plain function pointer, so the lambdas capture nothing and get the fixture as an argument.
    void (*give)(DialogFixture&);
  };
  const Row rows[] = {
      {"Escape",
       [](DialogFixture& f) { QTest::keyClick(f.widget<QWidget>(IDT_EDIT), Qt::Key_Escape); }},
      {"close box", [](DialogFixture& f) { f.window()->close(); }},
      {"button 2",
       [](DialogFixture& f) {
         QTest::mouseClick(f.widget<QPushButton>(IDCANCEL), Qt::LeftButton);
       }},
      {"wrapper click", [](DialogFixture& f) { f.wrapper<CButton>(IDCANCEL)->click(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.way);
    // The row before has hidden the window, so it is shown again; otherwise the check for hiding
    // would pass without the row doing anything.
    window()->show();
    dialog->events.clear();
    row.give(*this);
    EXPECT_EQ(dialog->events, (Events{"cancel"})) << row.way;
    EXPECT_FALSE(window()->isVisible()) << row.way;
    EXPECT_NE(dialog->m_hWnd, nullptr) << "a modeless dialog is only hidden";
  }
}

TEST_F(DialogFixture, WrappersChangeSelectionsWithoutNotifying) {
  auto* sorted = wrapper<CListBox>(IDT_SORTED);
  auto* combo = wrapper<CComboBox>(IDT_COMBO);
  sorted->AddString("pear");
  sorted->AddString("apple");
  // The box sorts its lines, so apple is 0 and pear is 1: this selects pear.
  EXPECT_EQ(sorted->SetCurSel(1), 1);
  sorted->AddString("banana"); // lands before the selected line
  // The order is now apple, banana, pear. The selection stays with pear and not with row 1, so its
  // index grows from 1 to 2, and that shift must not notify either.
  EXPECT_EQ(sorted->GetCurSel(), 2);
  sorted->SetCurSel(-1);
  // A line is selected again so that ResetContent has a selection to lose, which it must do
  // silently.
  sorted->SetCurSel(0);
  sorted->ResetContent();
  combo->SetCurSel(1);
  combo->SetCurSel(-1);
  combo->ResetContent();
  combo->AddString("again");
  // UpdateData(FALSE) moves data from the program to the controls, so it counts as a program's
  // change and stays quiet too.
  dialog->UpdateData(FALSE);
  EXPECT_TRUE(dialog->events.empty());
  // "again" is the first entry of an emptied box, where a bare QComboBox would have made it
  // current.
  EXPECT_EQ(combo->GetCurSel(), CB_ERR);
}

TEST_F(DialogFixture, OtherSelectionChangesNotify) {
  auto* list = wrapper<CListBox>(IDT_LIST);
  // Lines go in through the wrapper, which does not notify; the changes in the table are made on
  // the Qt widgets and do.
  for (const char* line : {"one", "two", "three"}) list->AddString(line);
  auto* listWidget = widget<QListWidget>(IDT_LIST);
  auto* comboWidget = widget<QComboBox>(IDT_COMBO);

  struct Row {
    const char* what;
    void (*change)(QListWidget*, QComboBox*);
    Events expected;
  };
  // The order of the rows matters. The list's selection goes to row 1, stays there, moves by key
  // to 2, by click to 0, is clicked there again and ends at 2 with the double-click. Setting a row
  // that is already current reports nothing, while a person's click on it does. The double-click's
  // second press adds no second selchange.
  const Row rows[] = {
      {"a program sets the list's row",
       [](QListWidget* l, QComboBox*) { l->setCurrentRow(1); },
       {"selchange 1003"}},
      {"the same row again changes nothing",
       [](QListWidget* l, QComboBox*) { l->setCurrentRow(1); },
       {}},
      {"a key moves the selection",
       [](QListWidget* l, QComboBox*) {
         l->setFocus();
         QTest::keyClick(l, Qt::Key_Down);
       },
       {"selchange 1003"}},
      {"a click selects a line",
       [](QListWidget* l, QComboBox*) {
         QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                           l->visualItemRect(l->item(0)).center());
       },
       {"selchange 1003"}},
      {"a click on the selected line reports it again",
       [](QListWidget* l, QComboBox*) {
         QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                           l->visualItemRect(l->item(0)).center());
       },
       {"selchange 1003"}},
      {"a double-click selects, then reports the double-click",
       [](QListWidget* l, QComboBox*) { doubleClick(l, 2); },
       {"selchange 1003", "dblclk 1003"}},
      {"a program sets the combo box's entry",
       [](QListWidget*, QComboBox* c) { c->setCurrentIndex(2); },
       {"selchange 1004"}},
      {"a person chooses the entry shown",
       [](QListWidget*, QComboBox* c) { choose(c, 2); },
       {"selchange 1004"}},
      {"a person chooses another entry",
       [](QListWidget*, QComboBox* c) { choose(c, 0); },
       {"selchange 1004"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    dialog->events.clear();
    row.change(listWidget, comboWidget);
    EXPECT_EQ(dialog->events, row.expected) << row.what;
  }
  EXPECT_EQ(list->GetCurSel(), 2);
  EXPECT_EQ(wrapper<CComboBox>(IDT_COMBO)->GetCurSel(), 0);
}

TEST_F(DialogFixture, ListBoxWithoutNotifyStaysSilent) {
  auto* quiet = wrapper<CListBox>(IDT_QUIET);
  quiet->AddString("x");
  quiet->AddString("y");
  auto* list = widget<QListWidget>(IDT_QUIET);
  // This change is made on the widget itself, which for a notifying list box would be reported.
  list->setCurrentRow(1);
  doubleClick(list, 0);
  EXPECT_TRUE(dialog->events.empty());
  // Silence must not mean that the click was ignored: the selection still moved from row 1 to row
  // 0.
  EXPECT_EQ(quiet->GetCurSel(), 0);
}

TEST_F(DialogFixture, ClickBesideTheLinesKeepsTheSelection) {
  auto* list = wrapper<CListBox>(IDT_LIST);
  list->AddString("only");
  list->SetCurSel(0);
  auto* view = widget<QListWidget>(IDT_LIST);
  // Three pixels above the bottom edge is well below the single line, so the click hits empty
  // space.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    QPoint(5, view->viewport()->height() - 3));
  // In Qt's single-selection mode a Ctrl-click on the selected line deselects it; here the line
  // has to stay selected.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    view->visualItemRect(view->item(0)).center());
  EXPECT_EQ(list->GetCurSel(), 0);
}

TEST_F(DialogFixture, WindowRectangleIsOnTheScreenAndMovesWithSetWindowPos) {
  CRect before;
  dialog->GetWindowRect(&before);
  // SWP_NOSIZE makes the two zero sizes ignored and SWP_NOZORDER the null window, so only the
  // position may change. The size comparisons below rely on that.
  ASSERT_TRUE(dialog->SetWindowPos(nullptr, 600, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  CRect after;
  dialog->GetWindowRect(&after);
  EXPECT_EQ(after.left, 600);
  EXPECT_EQ(after.top, 0);
  EXPECT_EQ(after.Width(), before.Width());
  EXPECT_EQ(after.Height(), before.Height());

  CRect button;
  dialog->GetDlgItem(IDT_GO)->GetWindowRect(&button);
  // GetWindowRect answers in screen coordinates for a control as well, so the widget's corner is
  // mapped to the screen before comparing.
  const QPoint inside = widget<QWidget>(IDT_GO)->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(button.left, inside.x());
  EXPECT_EQ(button.top, inside.y());
  RECT goButton{0, 0, 50, 14};
  dialog->MapDialogRect(&goButton);
  EXPECT_EQ(button.Width(), goButton.right);

  CRect client;
  dialog->GetClientRect(&client);
  EXPECT_EQ(client.left, 0);
  RECT whole{0, 0, 200, 150};
  dialog->MapDialogRect(&whole);
  EXPECT_EQ(client.Width(), whole.right); // the template's 200 dialog units
}

TEST_F(DialogFixture, ShowAndEnableReportTheFormerState) {
  CWnd* go = dialog->GetDlgItem(IDT_GO);
  // EnableWindow tells whether the window was disabled before the call, so FALSE here means that
  // it was enabled.
  EXPECT_FALSE(go->EnableWindow(FALSE)) << "it was enabled";
  EXPECT_FALSE(go->IsWindowEnabled());
  EXPECT_TRUE(go->EnableWindow(TRUE)) << "it was disabled";
  EXPECT_TRUE(go->IsWindowEnabled());

  // ShowWindow tells whether the window was visible before the call: true when hiding a shown
  // window, false when showing a hidden one.
  EXPECT_TRUE(dialog->ShowWindow(SW_HIDE));
  EXPECT_FALSE(dialog->IsWindowVisible());
  EXPECT_FALSE(dialog->ShowWindow(SW_SHOW));
  EXPECT_TRUE(dialog->IsWindowVisible());
  EXPECT_FALSE(dialog->IsIconic());
  dialog->ShowWindow(SW_MINIMIZE);
  EXPECT_TRUE(dialog->IsIconic());
  dialog->ShowWindow(SW_RESTORE);
  EXPECT_FALSE(dialog->IsIconic());
}

TEST_F(DialogFixture, FocusedEditSelectsWhatSetSelAsks) {
  CWnd* edit = dialog->GetDlgItem(IDT_EDIT);
  edit->SetWindowText("ab\r\ncd");
  // From 0 to -1 selects the whole text.
  static_cast<CEdit*>(edit)->SetSel(0, -1);
  // Qt's selectedText gives U+2029, the paragraph separator, in place of a line break.
  EXPECT_EQ(widget<QPlainTextEdit>(IDT_EDIT)->textCursor().selectedText(),
            QString("ab") + QChar(0x2029) + "cd");
  // "\r\n" counts two characters: 4 is the position after the line break.
  static_cast<CEdit*>(edit)->SetSel(4, 5);
  // In "ab\r\ncd" the c is at 4 when "\r\n" counts as two, but at 3 in Qt's own counting. Passing
  // 4 on unconverted would select "d".
  EXPECT_EQ(widget<QPlainTextEdit>(IDT_EDIT)->textCursor().selectedText(), "c");
  edit->SetFocus();
  // The window's own focusWidget is asked because it is known even when the window is not the
  // active one.
  EXPECT_EQ(window()->focusWidget(), widget<QWidget>(IDT_EDIT));
}

TEST(CDialog, MissingTemplateFailsCreate) {
  CDialog dialog(4242);
  EXPECT_FALSE(dialog.Create(4242));
  // A failed Create must leave no half-made window behind.
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

namespace {

// Ends itself with a code from OnInitDialog, so that DoModal returns without a person.
class EndsAtOnce : public CDialog {
public:
  EndsAtOnce() : CDialog(IDT_DIALOG) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The dialog ends before the modal loop has begun, so DoModal must keep the 7 and return it
    // instead of waiting.
    EndDialog(7);
    return TRUE;
  }
};

// Presses its own Close button once the modal loop runs.
class ClosesFromTheLoop : public CDialog {
public:
  ClosesFromTheLoop() : CDialog(IDT_DIALOG) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* close = static_cast<CButton*>(GetDlgItem(IDCANCEL));
    // The click is queued and runs only when events are processed. A direct call would press the
    // button while OnInitDialog is still running, which is the case EndsAtOnce covers.
    QMetaObject::invokeMethod(
        qApp, [close] { close->click(); }, Qt::QueuedConnection);
    return TRUE;
  }
};

} // namespace

namespace {

// Puts the focus on its single-line edit (not the first control) with the text selected, and
// says whether the framework is to give the focus to the first control.
class FocusesItsLine : public CDialog {
public:
  explicit FocusesItsLine(BOOL result) : CDialog(IDT_DIALOG), result(result) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CWnd* line = GetDlgItem(IDT_LINE);
    line->SetWindowText("typed");
    line->SetFocus();
    static_cast<CEdit*>(line)->SetSel(0, -1);
    return result;
  }
  // What OnInitDialog returns: FALSE keeps the focus set there, TRUE lets the framework move it to
  // the first control.
  BOOL result;
};

} // namespace

TEST(CDialog, AnInitialisationThatSetsTheFocusAndReturnsFalseKeepsIt) {
  // The template is registered here because this test does not use the fixture, and it has to work
  // when run by itself.
  Resources::addDialog(&testTemplate());
  struct Row {
    const char* name;
    BOOL returned;
    int focused;
  };
  const Row rows[] = {
      {"FALSE: the dialog chose the focus", FALSE, IDT_LINE},
      {"TRUE: the framework focuses the first control", TRUE, IDT_EDIT},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FocusesItsLine dialog(row.returned);
    ASSERT_TRUE(dialog.Create(IDT_DIALOG));
    // The window handle is the QWidget's address in another type, so casting it back gives the Qt
    // window.
    auto* window = reinterpret_cast<QWidget*>(dialog.m_hWnd);
    QWidget* focused = window->focusWidget();
    ASSERT_NE(focused, nullptr);
    // A control's object name is its id in decimal, which is how it is told apart here.
    EXPECT_EQ(focused->objectName(), QString::number(row.focused));
    // The text the dialog selected stays selected, so that typing replaces it.
    EXPECT_EQ(window->findChild<QLineEdit*>(QString::number(IDT_LINE))->selectedText(), "typed");
  }
}

TEST(CDialog, DoModalReturnsTheCodeGivenToEndDialog) {
  Resources::addDialog(&testTemplate());
  EndsAtOnce ends;
  EXPECT_EQ(ends.DoModal(), 7);
  EXPECT_EQ(ends.m_hWnd, nullptr) << "a modal dialog's window goes when it ends";
  ClosesFromTheLoop closes;
  // The Close button carries IDCANCEL, and its id becomes the result of the modal run.
  EXPECT_EQ(closes.DoModal(), IDCANCEL);
}

namespace {

IconImage redSquareIcon() {
  IconImage icon{};
  icon.id = 901;
  // Colours are looked up by index: the pixels below hold 1, which stands for this red.
  icon.palette[1] = 0xFF0000;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      icon.pixels[y][x] = 1;
      // A mask value of 1 lets the background show and 0 draws the pixel, so columns 0 to 15 are
      // red.
      icon.mask[y][x] = x >= 16 ? 1 : 0; // the right half is transparent
    }
  return icon;
}

// Draws its icon over an erased background whenever it is painted.
class PaintsIcon : public TestDialog {
public:
  HICON icon = nullptr;
  int paints = 0;
  void OnPaint() {
    ++paints;
    CPaintDC dc(this);
    // Erasing comes before drawing, so that the icon's transparent half shows the plain
    // background.
    dc.EraseIconBackground();
    dc.DrawIcon(220, 0, icon); // clear of the controls
  }
  HCURSOR OnQueryDragIcon() { return icon; }
  DECLARE_MESSAGE_MAP()
};

// The map ties the two messages to this class's handlers, which override nothing; without the
// entries the framework would not call them.
BEGIN_MESSAGE_MAP(PaintsIcon, TestDialog)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

} // namespace

TEST(CDialog, PaintHandlerDrawsTheIconInThePaintEvent) {
  Resources::addDialog(&testTemplate());
  // The icon is registered by address, and static storage keeps that address valid after the test
  // has returned.
  static const IconImage icon = redSquareIcon();
  Resources::addIcon(&icon);
  PaintsIcon dialog;
  CWinApp app;
  dialog.icon = app.LoadIcon(901);
  ASSERT_NE(dialog.icon, nullptr);
  EXPECT_EQ(app.LoadIcon(901), dialog.icon) << "one resource, one handle";
  EXPECT_EQ(app.LoadIcon(902), nullptr);
  ASSERT_TRUE(dialog.Create(IDT_DIALOG));
  QWidget* window = reinterpret_cast<QWidget*>(dialog.m_hWnd);

  // grab() paints the window into a pixmap at once, so no event loop or visible screen is needed
  // for OnPaint to run.
  const QImage picture = window->grab().toImage();
  // Only "more than none" is asked, since Qt may paint a window more often than once.
  EXPECT_GT(dialog.paints, 0);
  const QColor background = window->palette().window().color();
  // The icon starts at x = 220, so 222 is its column 2, which is opaque; 245 is column 25, past
  // the 16 where the mask begins; 215 lies left of it.
  EXPECT_EQ(picture.pixelColor(222, 5), QColor(Qt::red)) << "the opaque half";
  EXPECT_EQ(picture.pixelColor(245, 5), background) << "the transparent half";
  EXPECT_EQ(picture.pixelColor(215, 5), background) << "outside the icon";
  EXPECT_EQ(dialog.queryDragIcon(), dialog.icon);

  // SetIcon returns the icon it replaces, and the first call has none to return.
  EXPECT_EQ(dialog.SetIcon(dialog.icon, TRUE), nullptr);
  EXPECT_EQ(dialog.SetIcon(dialog.icon, TRUE), dialog.icon) << "the previous icon";
  EXPECT_FALSE(window->windowIcon().isNull());
  EXPECT_EQ(window->windowIcon().pixmap(32, 32).toImage().pixelColor(3, 3), QColor(Qt::red));

  CPaintDC outside(&dialog); // outside a paint event there is nothing to paint on
  EXPECT_FALSE(outside.DrawIcon(0, 0, dialog.icon));
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
}

namespace {

// Deletes itself from its own Close handler, as a program may when its dialog closes.
class DeletesItself : public CDialog {
public:
  explicit DeletesItself(bool* gone) : CDialog(IDT_DIALOG), gone(gone) {}
  // The flag lives outside the object, so the test can still read it when the dialog is gone.
  ~DeletesItself() override { *gone = true; }
  void OnCancel() override { delete this; }

private:
  bool* gone;
};

} // namespace

TEST(CDialog, DialogMayDeleteItselfFromItsOwnHandler) {
  Resources::addDialog(&testTemplate());
  bool gone = false;
  // The dialog has to be on the heap because its handler runs "delete this"; the test must not
  // touch the pointer after the click.
  auto* dialog = new DeletesItself(&gone);
  ASSERT_TRUE(dialog->Create(IDT_DIALOG));
  // A QPointer turns null when its widget is destroyed, which lets the test ask safely whether the
  // window still exists.
  QPointer<QWidget> window = reinterpret_cast<QWidget*>(dialog->m_hWnd);
  window->show();
  QTest::mouseClick(window->findChild<QPushButton*>("2"), Qt::LeftButton);
  EXPECT_TRUE(gone);
  ASSERT_FALSE(window.isNull()) << "the window outlives the handler that deleted its dialog";
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->objectName().isEmpty()) << "nobody finds the old window by name";
  // The window's deletion is deferred so that the button can finish its click. No event loop runs
  // here, so the pending deletion is delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

// What the program does to a list box quietly (selecting a line, adding one above the
// selection of a sorted box) moves the selection a person starts from: each step a person takes
// from there is reported, back to a line seen before included.
TEST_F(DialogFixture, APersonsStepsFromWhereTheProgramLeftTheSelectionAreEachReported) {
  auto* sorted = wrapper<CListBox>(IDT_SORTED);
  auto* list = widget<QListWidget>(IDT_SORTED);
  for (const char* line : {"pear", "apple", "plum"}) sorted->AddString(line);
  list->setFocus();
  // Builds a step to run later, so the inner lambda copies the list pointer and the key instead of
  // referring to them.
  const auto key = [list](Qt::Key pressed) {
    return [list, pressed] { QTest::keyClick(list, pressed); };
  };
  const Events reported = {"selchange " + std::to_string(IDT_SORTED)};
  // The sorted lines are apple, pear, plum, so pear is 1 and plum 2. Adding banana moves the
  // selected plum from 2 to 3 in silence. The last step then goes up to pear at row 2, the same
  // number that was last reported for plum: comparing with the last reported row alone would lose
  // this event.
  const struct {
    const char* what;
    std::function<void()> act;
    Events expected;
    int selected;
  } steps[] = {
      {"the program selects pear", [sorted] { sorted->SetCurSel(1); }, {}, 1},
      {"down to plum", key(Qt::Key_Down), reported, 2},
      {"back up to pear", key(Qt::Key_Up), reported, 1},
      {"down to plum again", key(Qt::Key_Down), reported, 2},
      {"the program adds a line above the selection",
       [sorted] { sorted->AddString("banana"); },
       {},
       3},
      {"up to pear, the row plum had before", key(Qt::Key_Up), reported, 2},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    dialog->events.clear();
    step.act();
    EXPECT_EQ(dialog->events, step.expected);
    EXPECT_EQ(sorted->GetCurSel(), step.selected);
  }
}

// Right to left (the toolkit's -reverse), the dialog mirrors: a control the template puts at
// the left stands as far from the right edge. Text boxes and lists keep reading left to
// right, as code does in a right-to-left program.
TEST_F(DialogFixture, RightToLeftTheDialogMirrorsAndItsTextsReadLeftToRight) {
  // Measures with the fixture's dialog, so the rectangles are the unmirrored, left-to-right
  // positions.
  const auto pixels = [&](int x, int y, int cx, int cy) {
    RECT r{x, y, x + cx, y + cy};
    dialog->MapDialogRect(&r);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  };
  // The direction is set before the second dialog is created, so that it is built right to left
  // from the start.
  QApplication::setLayoutDirection(Qt::RightToLeft);
  // The program's direction comes back whatever this test finds.
  struct Back {
    // A failed ASSERT leaves the test early, but this destructor still runs. The mirrored dialog
    // is declared later and so is destroyed first, before the direction changes back.
    ~Back() { QApplication::setLayoutDirection(Qt::LeftToRight); }
  } back;
  TestDialog mirrored;
  ASSERT_TRUE(mirrored.Create(IDT_DIALOG));
  auto* window = reinterpret_cast<QWidget*>(mirrored.m_hWnd);
  struct Row {
    const char* name;
    int id;
    QRect ltr;
    bool leftToRight;
  };
  const Row rows[] = {
      {.name = "an edit box", .id = IDT_EDIT, .ltr = pixels(10, 20, 100, 40), .leftToRight = true},
      {.name = "a list", .id = IDT_SORTED, .ltr = pixels(120, 20, 70, 40), .leftToRight = true},
      {.name = "a button", .id = IDT_GO, .ltr = pixels(10, 130, 50, 14), .leftToRight = false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* control = window->findChild<QWidget*>(QString::number(row.id));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry().top(), row.ltr.top());
    EXPECT_EQ(control->geometry().width(), row.ltr.width());
    // The old distance from the left becomes the distance from the right. In a window 350 pixels
    // wide, a control at 17 with a width of 175 must start at 350 - 17 - 175 = 158.
    EXPECT_EQ(control->geometry().left(), window->width() - row.ltr.left() - row.ltr.width());
    // The position mirrors for all three controls, but the reading direction only for the button.
    EXPECT_EQ(control->layoutDirection() == Qt::LeftToRight, row.leftToRight);
  }
}
