#include "manager/RunKanvoDlg.h"

#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "manager/Catalogue.h"
#include "manager/ClientManagerInstall.h"
#include "manager/ResourceIds.h"
#include "platform/framework/ListWidget.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/help/HelpMgr.h"
#include "platform/recorder/Recorder.h"
#include "platform/widgets/EditWidget.h"
#include "tests/manager/ManagerTestSupport.h"
#include "tests/support/ListTexts.h"
#include "tests/support/ScratchDirectory.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>

#include <string>
#include <vector>

using namespace kanvo;

namespace {

using Lines = std::vector<std::string>;

Lines toLines(const QStringList& list) {
  Lines lines;
  for (const QString& line : list) lines.push_back(line.toStdString());
  return lines;
}

// One engine (the recording one), a fresh administrator with the two test applications, and
// the dialog opened the way the engine opens it. The recorder answers Respond as the engine
// does: it runs a dispatch pass.
class DialogTest : public ::testing::Test {
protected:
  // The order matters: the administrator must exist before the engine is attached to it, and
  // open() comes last because it goes through the engine's manager hook. The current folder is
  // remembered since the image dialog changes it.
  void SetUp() override {
    folder = std::filesystem::current_path();
    Recorder::reset();
    ScriptedUi::reset();
    HelpMgr::resetCalls();
    freshAdministrator();
    installClientManager();
    engine = new KVIfc;
    theAdmin->attach(engine);
    // Only Respond is answered with a pass; a queued request alone causes none. The pass runs
    // inside the call, so by the time a click on Apply returns, the lists and the edit box are
    // already refilled.
    Recorder::onCall([](const std::string& op, const std::string&) {
      if (op == "Respond") Recorder::engine()->responseHook();
    });
    open();
  }

  void TearDown() override {
    releaseClientManager();
    // One test ends the administrator itself, so the hook is called only while there is one. It
    // has to come before the delete, because it is reached through the engine.
    if (theAdmin != nullptr) engine->managerHook(false);
    delete engine;
    Recorder::reset();
    std::filesystem::current_path(folder);
  }

  /// Opens the dialog through the manager hook and finds its window.
  void open() {
    // A failed ASSERT leaves open() but not the test that called it. The member dialog is replaced
    // on success, so after reopening, the tests use the new window.
    ASSERT_TRUE(engine->managerHook(true));
    dialog = visibleDialog();
    ASSERT_NE(dialog, nullptr);
  }
  /// A pass of the engine's own, after it ran requests or saw canvas input.
  void enginePass() { engine->responseHook(); }
  /// The requests the engine received queued, in order.
  Lines requests() const { return Recorder::argsOf("RequestQ"); }
  // The widget's text has plain "\n" line ends, while requests and m_requestText carry "\r\n".
  // Expected values have to match the side they are read from.
  QString editText() const { return requestEdit(dialog)->toPlainText(); }

  std::filesystem::path folder;
  KVIfc* engine = nullptr;
  QWidget* dialog = nullptr;
};

TEST_F(DialogTest, OpensWithItsControlsAtTheirInitialState) {
  EXPECT_EQ(dialog->windowTitle().toStdString(), "Kanvo Client Manager");
  EXPECT_EQ(toLines(entriesOf(comboBox(dialog, IDC_APPLICATION))),
            (Lines{"none", "alpha", "beta"}));
  EXPECT_EQ(comboBox(dialog, IDC_APPLICATION)->currentIndex(), 0);
  EXPECT_EQ(toLines(entriesOf(comboBox(dialog, IDC_AVAILABLE))),
            (Lines{"Statements", "Parameters", "Primitives", "Links", "Common colours",
                   "Line styles & Rendering", "Loaded images"}));
  // Index -1 means that no category is chosen yet, unlike the application box, which starts at its
  // entry "none".
  EXPECT_EQ(comboBox(dialog, IDC_AVAILABLE)->currentIndex(), -1);
  EXPECT_TRUE(editText().isEmpty());
  EXPECT_FALSE(button(dialog, IDC_SHOW)->isEnabled());
  EXPECT_FALSE(button(dialog, IDC_DELETE)->isEnabled());
  EXPECT_EQ(dialog->frameGeometry().topLeft(), QPoint(600, 0));
  EXPECT_NE(theAdmin->dialog, nullptr);
}

// Where the style draws the caption of a control (its entries, for a drop-down list), and the
// texts that must fit there.
struct CaptionRoom {
  // The rectangle is in the control's own coordinates; only its width and height are compared with
  // the texts.
  QRect room;
  QStringList texts;
};

// Asks the style rather than the widget's size, since frames, margins and the arrow of a drop-down
// list take part of the control. Controls of other kinds give no value and are skipped by the
// caller.
std::optional<CaptionRoom> captionRoom(QWidget* control) {
  QStyle* style = control->style();
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // A style may reserve a margin around auto-default buttons. Without this flag the room could
    // come out larger than the button really has.
    if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    return CaptionRoom{style->subElementRect(QStyle::SE_PushButtonContents, &option, button),
                       {button->text()}};
  }
  if (auto* label = qobject_cast<QLabel*>(control))
    return CaptionRoom{label->contentsRect(), {label->text()}};
  if (auto* group = qobject_cast<QGroupBox*>(control)) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // The title is laid out at its own width; what counts is that it stays inside the frame.
    return CaptionRoom{label.intersected(group->rect()), {group->title()}};
  }
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // The style can place the edit field differently for editable or frameless boxes, so both
    // properties are copied from the real one.
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    return CaptionRoom{
        style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo),
        entriesOf(combo)};
  }
  return std::nullopt;
}

// At every scale the program may run at (the test program runs once more at twice the pixel
// density), each caption and each entry of a drop-down list is as wide and as high as its
// font draws it.
TEST_F(DialogTest, EveryCaptionFitsItsControl) {
  int checked = 0;
  for (QWidget* control : dialog->findChildren<QWidget*>()) {
    const std::optional<CaptionRoom> room = captionRoom(control);
    if (!room) continue;
    const QFontMetricsF metrics(control->font());
    for (const QString& text : room->texts) {
      if (text.isEmpty()) continue;
      SCOPED_TRACE(text.toStdString() + " at scale " +
                   std::to_string(control->devicePixelRatioF()));
      // Text widths are fractions of a pixel. Rounding up keeps a text of 50.2 from passing in a
      // room of 50.
      EXPECT_LE(std::ceil(metrics.horizontalAdvance(text)), room->room.width());
      EXPECT_LE(std::ceil(metrics.height()), room->room.height());
      ++checked;
    }
  }
  // Guards the loop itself: if the controls were not found or not recognised, it would measure
  // nothing and pass.
  EXPECT_GE(checked, 20) << "every label, button, group box and category was measured";
}

TEST_F(DialogTest, TheRequestBoxHasTheFocusAsSoonAsTheDialogOpens) {
  // What a person types first goes to the requests, not to the application box that comes
  // first in the template. (The box is empty when the dialog opens; that the selection the
  // dialog makes survives is held by the framework's own test.)
  QWidget* focused = dialog->focusWidget();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused, requestEdit(dialog)) << focused->objectName().toStdString();
  QTest::keyClicks(focused, "box 3");
  EXPECT_EQ(editText(), "box 3");
  // The application box searches its entries by typed letters, so a "b" that went there would have
  // picked "beta". Index 0 shows that it got none of the keys.
  EXPECT_EQ(comboBox(dialog, IDC_APPLICATION)->currentIndex(), 0);
}

TEST_F(DialogTest, ASecondOpenRequestOpensNoSecondDialog) {
  CRunKanvoDlg* const first = theAdmin->dialog;
  EXPECT_TRUE(engine->managerHook(true));
  EXPECT_EQ(theAdmin->dialog, first);
  EXPECT_EQ(visibleDialogs().size(), 1);
}

TEST_F(DialogTest, TheWholeEditTextIsOneRequest) {
  struct Case {
    std::string typed; // '\n' is Ctrl+Enter
    std::string sent;
  };
  // Each line break becomes "\r\n" and one semicolon is added whatever the text ends with: "x;" is
  // sent as "x;;" and an empty box as ";". Blanks and empty lines at the end are kept.
  const Case cases[] = {
      {"a\nb", "a\r\nb;"},
      {"box 10", "box 10;"},
      {"x;", "x;;"},
      {"", ";"},
      {"  spaced  \n\n", "  spaced  \r\n\r\n;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    // Apply leaves its text in the box. Without this the row with nothing typed would send "x;"
    // from the row before it again.
    clickButton(dialog, IDC_CLEAR);
    Recorder::clearCalls();
    typeRequest(dialog, c.typed);
    QTest::keyClick(requestEdit(dialog), Qt::Key_Return); // Enter presses Apply
    EXPECT_EQ(requests(), Lines{c.sent});
    const Lines calls = Recorder::calls();
    // The pass that Respond starts may record further calls, so only the first two are compared,
    // once it is certain that they exist.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "RequestQ " + c.sent);
    EXPECT_EQ(calls[1], "Respond");
  }
}

// A NUL pasted into the request box reads as a blank: everything after it is sent too.
TEST_F(DialogTest, ANulInTheRequestBoxLosesNothingAfterIt) {
  clickButton(dialog, IDC_CLEAR);
  Recorder::clearCalls();
  requestEdit(dialog)->insertPlainText(QString("a pos 1j1;") + QChar(0) + QString("b pos 2j2"));
  QTest::keyClick(requestEdit(dialog), Qt::Key_Return);
  EXPECT_EQ(requests(), Lines{"a pos 1j1; b pos 2j2;"});
}

// A paste that would take the request box past its limit is cut to what fits: the box, and
// the request an Apply sends, stay in proportion whatever the clipboard holds.
TEST_F(DialogTest, APasteIsCutToWhatTheRequestBoxHolds) {
  clickButton(dialog, IDC_CLEAR);
  QPlainTextEdit* box = requestEdit(dialog);
  box->setFocus();
  box->insertPlainText("a pos 1j1; ");
  const int before = static_cast<int>(box->toPlainText().size());
  QApplication::clipboard()->setText(QString(EditWidget::longest, QLatin1Char('x')));
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->toPlainText().size(), EditWidget::longest);
  EXPECT_EQ(box->toPlainText().left(before), "a pos 1j1; ");
  // A paste that fits is whole.
  box->selectAll();
  QApplication::clipboard()->setText("b vis on");
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->toPlainText(), "b vis on");
}

TEST_F(DialogTest, AnApplyKeepsItsTextForOnePassOnly) {
  typeRequest(dialog, "a\nb");
  clickButton(dialog, IDC_APPLY);
  // The pass the Apply caused shows the request in the lists but leaves the typed text.
  EXPECT_EQ(editText().toStdString(), "a\nb");
  EXPECT_EQ(dialog->focusWidget(), requestEdit(dialog));
  // The three characters are "a", the line break and "b". With all of it selected, the next typing
  // replaces the old request.
  EXPECT_EQ(requestEdit(dialog)->textCursor().selectedText().size(), 3); // all selected
  // The second pass no longer spares the text. It writes the requests it saw, and as there were
  // none the box becomes empty.
  enginePass();
  EXPECT_TRUE(editText().isEmpty());
}

TEST_F(DialogTest, APassWritesTheRequestsItSawIntoTheEditBox) {
  // Responses go to the current application, so alpha must be chosen for "two" and "pick" to reach
  // its methods.
  chooseEntry(comboBox(dialog, IDC_APPLICATION), 1); // alpha
  // The empty text divides the responses into two passes. The first runs "two", which queues
  // "first;" and "second;"; the second runs "pick" with the argument 3j4 and queues no request.
  Recorder::queueResponses({"two", "", "pick", "3j4"});
  Recorder::queueResults({"r1", "r2"});
  Recorder::setSubpictures({"zeta", "root", "alpha"});
  enginePass();
  EXPECT_EQ(editText().toStdString(), "first;\nsecond;\n");
  // The dialog's own copy of the text keeps "\r\n", where the widget shows a single line break.
  EXPECT_EQ(theAdmin->dialog->m_requestText, "first;\r\nsecond;\r\n");
  EXPECT_EQ(toLines(linesOf(listWidget(dialog, IDC_RESPONSEQ))), (Lines{"two"}));
  EXPECT_EQ(toLines(linesOf(listWidget(dialog, IDC_RESULT))), (Lines{"r1", "r2"}));
  EXPECT_EQ(toLines(linesOf(listWidget(dialog, IDC_SUBPICTURES))),
            (Lines{"alpha", "root", "zeta"}));
  // The lines after the empty response are the next pass's.
  enginePass();
  EXPECT_EQ(toLines(linesOf(listWidget(dialog, IDC_RESPONSEQ))), (Lines{"pick", "3j4"}));
  // The results of the first pass are gone: a refresh replaces the list's lines and does not add
  // to them.
  EXPECT_EQ(toLines(linesOf(listWidget(dialog, IDC_RESULT))), (Lines{"picked 3j4"}));
  EXPECT_TRUE(editText().isEmpty());
}

TEST_F(DialogTest, UndoAfterARewriteBringsBackTheTextBeforeIt) {
  chooseEntry(comboBox(dialog, IDC_APPLICATION), 1); // alpha
  typeRequest(dialog, "typed\nby hand");
  Recorder::queueResponses({"two"});
  enginePass();
  ASSERT_EQ(editText().toStdString(), "first;\nsecond;\n");
  // The pass has to replace the text as one step of the edit box's undo history. Setting it with
  // setPlainText would clear that history, and there would be nothing to bring back.
  QTest::keyClick(requestEdit(dialog), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editText().toStdString(), "typed\nby hand");
  QTest::keyClick(requestEdit(dialog), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(editText().toStdString(), "first;\nsecond;\n");
}

// Error results stand out by colour alone: the texts and their order stay.
TEST_F(DialogTest, ErrorResultsAreShownInTheErrorColour) {
  // The last line is a near miss: "Errors:" begins like "Error:" but must keep the ordinary
  // colour.
  Recorder::queueResults({"fine", "Error: no sub-picture 'x' in 'x print'", "Errors: none"});
  enginePass();
  QListWidget* results = listWidget(dialog, IDC_RESULT);
  ASSERT_EQ(toLines(linesOf(results)),
            (Lines{"fine", "Error: no sub-picture 'x' in 'x print'", "Errors: none"}));
  const QColor error = ListWidget::errorColour(results->palette());
  // Pixels of the line clearly redder than grey (its text is smoothed against the ground).
  auto reddish = [&](int row) {
    // The picture is taken of the viewport because item rectangles are given in its coordinates.
    const QImage shot = results->viewport()->grab().toImage();
    const QRect line = results->visualItemRect(results->item(row));
    int count = 0;
    // Each comparison adds 1 for a pixel whose red exceeds its green by more than 60. The row's
    // rectangle can be wider than the viewport, so x also stops at the edge of the picture.
    for (int y = line.top(); y <= line.bottom(); ++y)
      for (int x = line.left(); x <= line.right() && x < shot.width(); ++x)
        count += shot.pixelColor(x, y).red() - shot.pixelColor(x, y).green() > 60;
    return count;
  };
  for (int row : {0, 1, 2}) {
    SCOPED_TRACE(row);
    const bool isError = row == 1;
    // The item's colour and the drawn pixels are checked separately, since a delegate could paint
    // the text without using the colour set on the item.
    EXPECT_EQ(results->item(row)->foreground().color() == error, isError);
    EXPECT_EQ(reddish(row) > 0, isError);
  }
}

TEST_F(DialogTest, ClearEmptiesTheEditBoxAndSendsNothing) {
  typeRequest(dialog, "pos 3j4");
  Recorder::clearCalls();
  clickButton(dialog, IDC_CLEAR);
  EXPECT_TRUE(editText().isEmpty());
  // Not even Respond may be called, so the whole list of calls is checked and not just the
  // requests.
  EXPECT_TRUE(Recorder::calls().empty());
}

TEST_F(DialogTest, TheApplicationBoxSelectsAnApplicationOrNone) {
  struct Case {
    int entry;
    const char* title;
  };
  // The rows go between two applications, back to none and out of none again. Entry 0 must clear
  // the current application and give the title "untitled".
  const Case cases[] = {{1, "alpha"}, {2, "beta"}, {0, "untitled"}, {2, "beta"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Recorder::clearCalls();
    chooseEntry(comboBox(dialog, IDC_APPLICATION), c.entry);
    // Comparing with a list of one also proves that a choice sets the title once and not several
    // times.
    EXPECT_EQ(Recorder::argsOf("SetTitle"), Lines{c.title});
    const char* current =
        theAdmin->currentAppl != nullptr ? theAdmin->currentAppl->name.text() : "untitled";
    EXPECT_STREQ(current, c.title);
  }
}

TEST_F(DialogTest, AKeyInTheApplicationBoxSelectsTheNextApplication) {
  QComboBox* box = comboBox(dialog, IDC_APPLICATION);
  // The key changes the entry with the list closed, so this way of choosing must act on the
  // administrator just as a click in the open list does.
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(Recorder::argsOf("SetTitle"), Lines{"alpha"});
  ASSERT_NE(theAdmin->currentAppl, nullptr);
  EXPECT_STREQ(theAdmin->currentAppl->name.text(), "alpha");
}

TEST_F(DialogTest, ClosingStopsTheManagerAndReopeningStartsAFreshDialog) {
  enum Way { CloseButton, EscapeKey, CloseBox };
  for (Way way : {CloseButton, EscapeKey, CloseBox}) {
    SCOPED_TRACE(way);
    chooseEntry(comboBox(dialog, IDC_APPLICATION), 2); // beta
    typeRequest(dialog, "left over");
    // Made after the choice of an application, which may write to the log too; the view should
    // hold what closing writes and no more.
    LogTail log;
    if (way == CloseButton) clickButton(dialog, IDCANCEL);
    if (way == EscapeKey) QTest::keyClick(requestEdit(dialog), Qt::Key_Escape);
    if (way == CloseBox) dialog->close();
    EXPECT_EQ(log.text(), "Manager now stopped\n");
    EXPECT_EQ(theAdmin->dialog, nullptr);
    EXPECT_TRUE(visibleDialogs().isEmpty());
    enginePass(); // reaches no dialog

    open();
    // The new box starts at "none" although beta is still the administrator's current application:
    // closing the dialog does not end the application, and opening it does not select one.
    EXPECT_EQ(comboBox(dialog, IDC_APPLICATION)->currentIndex(), 0);
    EXPECT_TRUE(editText().isEmpty());
    ASSERT_NE(theAdmin->currentAppl, nullptr);
    EXPECT_STREQ(theAdmin->currentAppl->name.text(), "beta"); // still current
  }
}

// What a box draws in the area of its arrow.
QImage arrowArea(QComboBox* box) {
  QStyleOptionComboBox option;
  option.initFrom(box);
  const QRect arrow =
      box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
  return box->grab().toImage().copy(arrow);
}

// True when \p box, showing \p name, looks as it does showing some beginning of the name
// followed by an ellipsis.
bool showsCut(QComboBox* box, const QString& name) {
  const QImage shown = box->grab().toImage();
  const int index = box->currentIndex();
  // An extra entry at the end serves for the trials, so the real entries keep their texts.
  box->addItem(QString());
  bool found = false;
  for (qsizetype kept = name.size() - 1; kept > 0 && !found; --kept) {
    box->setItemText(box->count() - 1, name.left(kept) + QChar(0x2026));
    box->setCurrentIndex(box->count() - 1);
    found = box->grab().toImage() == shown;
  }
  // The old entry is selected again before the extra one is removed; removing the current entry
  // would make the box choose another by itself.
  box->setCurrentIndex(index);
  box->removeItem(box->count() - 1);
  return found;
}

// A module's application with a long name leaves the application box at its template's place
// and size: its arrow stays visible and "Load images..." uncovered; the name is cut in the box
// and whole in its tooltip and in the opened list. Only the "Show available" box widens for its
// own long entries, leftward, and never over the control on its left.
TEST_F(DialogTest, ALongApplicationNameIsCutInTheBoxAndWholeInItsTooltipAndList) {
  const QRect templatePlace = comboBox(dialog, IDC_APPLICATION)->geometry();
  const QString name = "anApplicationWithAVeryLongNameFromAModule";
  clickButton(dialog, IDCANCEL);
  // Made while the dialog is closed, so that open() lists it as entry 3, after none, alpha and
  // beta. It is static so that the object outlives the administrator, which ends in TearDown.
  static Appl longNamed(name.toStdString().c_str());
  open();

  QComboBox* box = comboBox(dialog, IDC_APPLICATION);
  EXPECT_EQ(box->geometry(), templatePlace);
  EXPECT_FALSE(box->geometry().intersects(button(dialog, IDC_LOADIMAGES)->geometry()));
  chooseEntry(box, 1);
  // The arrow drawn beside the short name "alpha" is the reference: a long name running over the
  // arrow would change these pixels.
  const QImage shortArrow = arrowArea(box);
  EXPECT_EQ(box->toolTip(), "") << "a name that fits needs no tooltip";
  chooseEntry(box, 3);
  ASSERT_EQ(box->currentText(), name);
  EXPECT_EQ(arrowArea(box), shortArrow) << "the long name is drawn over the arrow";
  EXPECT_TRUE(showsCut(box, name)) << "the box shows the name cut with an ellipsis";
  EXPECT_EQ(box->toolTip(), name);
  EXPECT_EQ(box->itemData(3, Qt::ToolTipRole).toString(), name);
  box->showPopup();
  // The opened list may be wider than the box. It has to be at least as wide as the name in the
  // box's font.
  EXPECT_GE(box->view()->width(), box->fontMetrics().horizontalAdvance(name));
  box->hidePopup();

  const QRect available = comboBox(dialog, IDC_AVAILABLE)->geometry();
  EXPECT_GE(available.left(), button(dialog, IDC_LOADIMAGES)->geometry().right());
}

TEST_F(DialogTest, ShowAvailableFillsTheResultListByCategory) {
  struct Case {
    int category;
    Lines expected; // the Result list afterwards
    Lines help;
  };
  const auto catalogue = [](int category) { return textsOf(Catalogue::linesOf(category)); };
  // Links has no lines of its own: it opens topic 18 instead. Coming after Primitives, the row
  // also shows that the old lines are removed. Loaded images come from the engine, here the two
  // names given to the recorder.
  const Case cases[] = {
      {Catalogue::Statements, catalogue(Catalogue::Statements), {}},
      {Catalogue::Parameters, catalogue(Catalogue::Parameters), {}},
      {Catalogue::Primitives, catalogue(Catalogue::Primitives), {}},
      {Catalogue::Links, {}, {"SetFile Kanvo.hlp 0", "Help Sub18"}},
      {Catalogue::CommonColours, catalogue(Catalogue::CommonColours), {}},
      {Catalogue::LineStyles, catalogue(Catalogue::LineStyles), {}},
      {Catalogue::LoadedImages, {"Cat3", "dog"}, {}},
  };
  Recorder::setImages({"Cat3", "dog"});
  QComboBox* box = comboBox(dialog, IDC_AVAILABLE);
  for (const Case& c : cases) {
    SCOPED_TRACE(Catalogue::categoryName(c.category));
    // Cleared for each row, so the empty help lists prove that the other categories open no help.
    HelpMgr::resetCalls();
    chooseEntry(box, c.category);
    EXPECT_EQ(theAdmin->dialog->m_category, c.category);
    EXPECT_EQ(toLines(linesOf(listWidget(dialog, IDC_RESULT))), c.expected);
    EXPECT_EQ(HelpMgr::calls(), c.help);
  }
}

TEST_F(DialogTest, LoadedImagesWithNoImagesLeavesTheResultListEmpty) {
  // A line from an earlier pass is put in first; otherwise an empty list at the end would prove
  // nothing.
  Recorder::queueResults({"stale"});
  enginePass();
  ASSERT_EQ(listWidget(dialog, IDC_RESULT)->count(), 1);
  chooseEntry(comboBox(dialog, IDC_AVAILABLE), 6);
  EXPECT_EQ(listWidget(dialog, IDC_RESULT)->count(), 0);
  // The dialog must still have asked the engine, exactly once, and not have emptied the list on a
  // guess.
  EXPECT_EQ(Recorder::argsOf("ListImages").size(), 1u);
}

TEST_F(DialogTest, AnApplyForgetsTheShownCategory) {
  chooseEntry(comboBox(dialog, IDC_AVAILABLE), 4);
  ASSERT_EQ(theAdmin->dialog->m_category, 4);
  clickButton(dialog, IDC_APPLY);
  // After an Apply the Result list shows the answers of the pass, so the dialog goes back to -1,
  // no category.
  EXPECT_EQ(theAdmin->dialog->m_category, -1);
}

TEST_F(DialogTest, SelectingAResultLineOpensTheHelpOfItsWord) {
  struct Case {
    const char* line;
    const char* topic; // null: no help
  };
  const Case cases[] = {
      {"orient", "Sub6"},    {"spline", "Sub36"},    {"font", "Sub11"},
      {"poster", "Sub20"},   {"+figure 3", "Sub27"}, {"   none", nullptr},
      {"Error: x", nullptr}, {"  link a", "Sub18"},  {"Spline", nullptr},
  };
  // The lines arrive as results of a pass, as the engine's answers would.
  for (const Case& c : cases) Recorder::queueResults({c.line});
  enginePass();
  QListWidget* results = listWidget(dialog, IDC_RESULT);
  // Row and case share one index, which works because the Result list is not sorted. The counts
  // must match before cases is indexed by row.
  ASSERT_EQ(results->count(), static_cast<int>(std::size(cases)));
  for (int row = 0; row < results->count(); ++row) {
    const Case& c = cases[row];
    SCOPED_TRACE(c.line);
    HelpMgr::resetCalls();
    clickLine(results, row);
    // A line with a topic sets the help file first and then opens the page. A line without one
    // must not touch the viewer at all, not even to set the file.
    const Lines expected =
        c.topic ? Lines{"SetFile Kanvo.hlp 0", std::string("Help ") + c.topic} : Lines{};
    EXPECT_EQ(HelpMgr::calls(), expected);
  }
}

TEST_F(DialogTest, StyleLinesLeadToTheHelpOfTheirWords) {
  struct Case {
    int row;
    Lines help;
  };
  const Case cases[] = {
      {1, {}},                                    // "   none"
      {6, {"SetFile Kanvo.hlp 0", "Help Sub10"}}, // the empty line
      {0, {}},                                    // "Continuous line styles:"
  };
  // Entry 5 is the line styles. Its empty separator at row 6 has no first word and so leads to
  // topic 10, while the heading at row 0 and "   none" lead nowhere.
  chooseEntry(comboBox(dialog, IDC_AVAILABLE), 5);
  QListWidget* results = listWidget(dialog, IDC_RESULT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    HelpMgr::resetCalls();
    clickLine(results, c.row);
    EXPECT_EQ(HelpMgr::calls(), c.help);
  }
}

TEST_F(DialogTest, ShowAndDeleteActOnTheSelectedSubpictureButNeverEraseRoot) {
  struct Case {
    const char* name;
    int pressed;
    Lines sent;
  };
  // Only the exact name "root" is protected. "Root" is another sub-picture and may be erased, and
  // root itself may still be printed.
  const Case cases[] = {
      {"root", IDC_DELETE, {}},
      {"Root", IDC_DELETE, {"Root erase;"}},
      {"root", IDC_SHOW, {"root print;"}},
      {"leaf", IDC_DELETE, {"leaf erase;"}},
      {"leaf", IDC_SHOW, {"leaf print;"}},
  };
  Recorder::setSubpictures({"root", "leaf", "Root"});
  enginePass();
  QListWidget* subpictures = listWidget(dialog, IDC_SUBPICTURES);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.pressed));
    // The list sorts its entries, so the row is looked up by name and not taken from the order
    // given to the recorder.
    const int row = static_cast<int>(linesOf(subpictures).indexOf(c.name));
    ASSERT_GE(row, 0);
    // Each row selects afresh, since the pass after an answered request disables both buttons. For
    // root both become enabled too; it is the press on Delete that sends nothing.
    clickLine(subpictures, row);
    EXPECT_TRUE(button(dialog, IDC_SHOW)->isEnabled());
    EXPECT_TRUE(button(dialog, IDC_DELETE)->isEnabled());
    Recorder::clearCalls();
    clickButton(dialog, c.pressed);
    // With root and Delete the expected list is empty, and the count of Respond calls is then 0:
    // without a request there must be no pass either.
    EXPECT_EQ(requests(), c.sent);
    // A request is answered at once, and the pass that follows disables both buttons.
    EXPECT_EQ(Recorder::argsOf("Respond").size(), c.sent.size());
    if (!c.sent.empty()) {
      EXPECT_FALSE(button(dialog, IDC_SHOW)->isEnabled());
    }
  }
}

TEST_F(DialogTest, EveryRefreshDisablesShowAndDelete) {
  Recorder::setSubpictures({"root", "leaf"});
  enginePass();
  clickLine(listWidget(dialog, IDC_SUBPICTURES), 0);
  ASSERT_TRUE(button(dialog, IDC_DELETE)->isEnabled());
  // A refresh drops the selection even when the names are unchanged, so the buttons cannot act on
  // a line chosen before it.
  enginePass(); // the same names come back
  EXPECT_FALSE(button(dialog, IDC_SHOW)->isEnabled());
  EXPECT_FALSE(button(dialog, IDC_DELETE)->isEnabled());
  // Disabled buttons send nothing.
  Recorder::clearCalls();
  clickButton(dialog, IDC_SHOW);
  clickButton(dialog, IDC_DELETE);
  EXPECT_TRUE(requests().empty());
}

TEST_F(DialogTest, DoubleClickingALineShowsIt) {
  Recorder::setSubpictures({"root", "leaf"});
  enginePass();
  // Nothing is selected beforehand, so the double click has to select the line as well as print
  // it.
  ASSERT_FALSE(button(dialog, IDC_SHOW)->isEnabled());
  doubleClickLine(listWidget(dialog, IDC_SUBPICTURES), 0); // sorted: "leaf" first
  EXPECT_EQ(requests(), Lines{"leaf print;"});
}

TEST_F(DialogTest, LoadImagesHandsTheChosenFilesToTheEngine) {
  const ScratchDirectory scratch("manager_images");
  const std::filesystem::path& base = scratch.path();
  // The folders have to exist because the image dialog changes the current folder. The pictures
  // need not: the recorder only notes the names it is given.
  std::filesystem::create_directories(base / "pics");
  std::filesystem::create_directories(base / "my.pics");
  struct Case {
    std::vector<std::string> chosen; // empty: the user cancels
    Lines loaded;
  };
  const std::string one = (base / "pics" / "cat.bmp").string();
  // One file reaches the engine with its full path, several with their bare names. The folder
  // "my.pics" has a dot in its name, which must not be taken for the start of a file's extension.
  const Case cases[] = {
      {{one}, {one}},
      {{(base / "pics" / "a.bmp").string(), (base / "pics" / "b.bmp").string()},
       {"a.bmp", "b.bmp"}},
      {{(base / "my.pics" / "a.bmp").string(), (base / "my.pics" / "c.bmp").string()},
       {"a.bmp", "c.bmp"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loaded.empty() ? "cancel" : c.loaded.front());
    // Clears the earlier file dialogs as well, so that the size of 1 below counts this click
    // alone.
    ScriptedUi::reset();
    if (c.chosen.empty())
      ScriptedUi::answerCancel();
    else
      ScriptedUi::answerFiles(c.chosen);
    Recorder::clearCalls();
    clickButton(dialog, IDC_LOADIMAGES);
    EXPECT_EQ(Recorder::argsOf("LoadImageA"), c.loaded);
    // Nothing else follows: no request, no answer, no refresh.
    EXPECT_EQ(Recorder::calls().size(), c.loaded.size());
    ASSERT_EQ(ScriptedUi::fileDialogs().size(), 1u);
    const FileDialogSetup& setup = ScriptedUi::fileDialogs().front();
    EXPECT_TRUE(setup.open);
    EXPECT_EQ(setup.defaultExtension, ".bmp");
    EXPECT_EQ(setup.initialName, "*.bmp");
    EXPECT_EQ(setup.flags, 0x206u);
    EXPECT_EQ(setup.filter, "Bitmap files (*.bmp)|*.bmp||");
  }
  // The scratch folder's object ends with this function, before TearDown runs, so the process has
  // to leave that folder here.
  std::filesystem::current_path(folder);
}

TEST_F(DialogTest, NamesThatDoNotFitTheBufferLoadNothing) {
  std::vector<std::string> chosen;
  // The 40 paths are 35 or 36 characters long and come to 1430 together. When the selection does
  // not fit, none of the files is loaded, not even the first ones.
  for (int i = 0; i < 40; ++i)
    chosen.push_back("/tmp/a_rather_long_image_name_" + std::to_string(i) + ".bmp");
  ScriptedUi::answerFiles(chosen);
  Recorder::clearCalls();
  clickButton(dialog, IDC_LOADIMAGES);
  EXPECT_TRUE(Recorder::argsOf("LoadImageA").empty());
}

TEST_F(DialogTest, TheHelpButtonOpensTheManagersHelp) {
  clickButton(dialog, IDC_HELPBUTTON);
  // The manager's help is a file of its own, not the Kanvo.hlp that result lines open. Nothing
  // follows "Help " because no topic is named.
  EXPECT_EQ(HelpMgr::calls(), (Lines{"SetFile Kanvo_C.hlp 0", "Help "}));
}

TEST_F(DialogTest, F1OpensTheManagersHelpWhereverTheFocusIs) {
  // An edit box, a list and a drop-down box each handle keys in their own way, and F1 must get
  // past all three to the dialog.
  for (QWidget* focus : {static_cast<QWidget*>(requestEdit(dialog)),
                         static_cast<QWidget*>(listWidget(dialog, IDC_RESULT)),
                         static_cast<QWidget*>(comboBox(dialog, IDC_APPLICATION))}) {
    SCOPED_TRACE(focus->objectName().toStdString());
    HelpMgr::resetCalls();
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_F1);
    EXPECT_EQ(HelpMgr::calls(), (Lines{"SetFile Kanvo_C.hlp 0", "Help "}));
  }
}

TEST_F(DialogTest, AfterTheAdministratorIsGoneNoHandlerReachesIt) {
  // Ends the administrator but leaves the window open, so every handler used below runs with
  // theAdmin null and has to check it.
  engine->managerHook(false);
  ASSERT_EQ(theAdmin, nullptr);
  Recorder::clearCalls();
  typeRequest(dialog, "box 3");
  clickButton(dialog, IDC_APPLY);
  chooseEntry(comboBox(dialog, IDC_APPLICATION), 1);
  EXPECT_TRUE(requests().empty());
  EXPECT_TRUE(Recorder::argsOf("SetTitle").empty());
  LogTail log;
  // Closing must still work and log its line without an administrator.
  clickButton(dialog, IDCANCEL);
  EXPECT_EQ(log.text(), "Manager now stopped\n");
  EXPECT_TRUE(visibleDialogs().isEmpty());
}

TEST(DialogPaintTest, AMinimizedDialogDrawsItsIconCentred) {
  struct Case {
    RECT client;
    POINT origin;
  };
  // Each coordinate is the client size less the icon size, plus 1, divided by 2. For 100 x 50 that
  // is 69 / 2 = 34 and 19 / 2 = 9; for 33 it is 2 / 2 = 1, so an odd spare pixel goes before the
  // icon. A client smaller than the icon gives a negative origin.
  const Case cases[] = {
      {{0, 0, 100, 50}, {34, 9}},
      {{0, 0, 32, 32}, {0, 0}},
      {{0, 0, 33, 34}, {1, 1}},
      {{0, 0, 20, 0}, {-5, -15}}, // halves truncate toward zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - cases));
    const POINT origin = CRunKanvoDlg::minimizedIconOrigin(c.client, 32, 32);
    EXPECT_EQ(origin.x, c.origin.x);
    EXPECT_EQ(origin.y, c.origin.y);
  }
}

TEST_F(DialogTest, TheDragIconIsTheProgramIcon) {
  CRunKanvoDlg* const opened = theAdmin->dialog;
  const AFX_MSGMAP_ENTRY* entry = opened->findHandler(AfxEvent::QueryDragIcon, 0);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(opened->m_hIcon, nullptr);
  // The handler is called through the pointer stored in the message map entry, which tests the map
  // as well as the function.
  EXPECT_EQ((opened->*(entry->iconHandler))(), opened->m_hIcon);
}

TEST_F(DialogTest, TheWindowShowsTheProgramIcon) {
  const QImage icon = dialog->windowIcon().pixmap(32, 32).toImage();
  // The points below are positions in a 32 x 32 picture and mean nothing at another size.
  ASSERT_EQ(icon.size(), QSize(32, 32));
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);               // a transparent corner
  EXPECT_EQ(icon.pixel(1, 1) & 0xFFFFFFu, 0x000080u);   // the frame of the picture
  EXPECT_EQ(icon.pixel(16, 3) & 0xFFFFFFu, 0xFFFFFFu);  // its white ground
  EXPECT_EQ(icon.pixel(10, 11) & 0xFFFFFFu, 0xFF0000u); // the red circle
}

TEST_F(DialogTest, AMinimizedDialogPaintsItsIcon) {
  dialog->showMinimized();
  ASSERT_TRUE(dialog->isMinimized());
  const QImage painted = dialog->grab().toImage();
  // The expected place is computed from the window's real size, because that depends on the
  // platform. The two points are the white ground and the red circle checked in the test above,
  // moved by the origin.
  const POINT origin =
      CRunKanvoDlg::minimizedIconOrigin(RECT{0, 0, dialog->width(), dialog->height()}, 32, 32);
  EXPECT_EQ(painted.pixel(origin.x + 16, origin.y + 3) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(painted.pixel(origin.x + 10, origin.y + 11) & 0xFFFFFFu, 0xFF0000u);
  dialog->showNormal();
}

// The dialog as a person sees it after a pass, with a request being typed; the picture is
// written beside the test program for a look.
TEST_F(DialogTest, Screenshot) {
  chooseEntry(comboBox(dialog, IDC_APPLICATION), 1);
  Recorder::setSubpictures({"root", "leaf", "box"});
  Recorder::queueResponses({"two", "", "pick", "3j4"});
  Recorder::queueResults({"1j0 0"});
  // Two passes are needed: the first stops at the empty response after "two", the second answers
  // "pick" and shows its result.
  enginePass();
  enginePass();
  // Typed after the passes, since each of them rewrites the edit box.
  typeRequest(dialog, "\nleaf circle 20, colour red");
  const QImage shot = dialog->grab().toImage();
  const std::string path = std::string(KANVO_MANAGER_SHOT_DIR) + "/manager_dialog.png";
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromStdString(path)));
}

} // namespace

namespace {

// The line a person sees first in a list: the one at the top of its view.
std::string firstLineInSight(QListWidget* list) {
  // A point just inside the view's corner, so that it meets the top line and not the list's
  // border. An empty list has no item there and gives an empty text.
  const QListWidgetItem* top = list->itemAt(QPoint(2, 2));
  return top != nullptr ? top->text().toStdString() : "";
}

// Lets the list lay out the lines it was given.
void letItLayOut() {
  // The list view lays out its items through events, and one turn may post more. Until that is
  // done, the scroll bar's range does not fit the new lines.
  for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
}

} // namespace

TEST_F(DialogTest, AListThatIsRefilledStartsAtItsTop) {
  QListWidget* results = listWidget(dialog, IDC_RESULT);
  QComboBox* box = comboBox(dialog, IDC_AVAILABLE);
  struct Refill {
    const char* name;
    std::function<void()> fill;
  };
  Lines many;
  // Sixty lines are more than the list can show, so a scroll position kept from before would stay
  // possible and be noticed.
  for (int line = 0; line < 60; ++line) many.push_back("line " + std::to_string(line));
  const Refill refills[] = {
      {"a category after another", [&] { chooseEntry(box, Catalogue::CommonColours); }},
      {"a pass after a category",
       [&] {
         Recorder::queueResults(many);
         enginePass();
       }},
  };
  for (const Refill& refill : refills) {
    SCOPED_TRACE(refill.name);
    // Each refill starts from the same state, a category scrolled to its end. A list that was
    // already at the top could not show whether the refill moved it there.
    chooseEntry(box, Catalogue::Primitives);
    letItLayOut();
    results->verticalScrollBar()->setValue(results->verticalScrollBar()->maximum());
    ASSERT_GT(results->verticalScrollBar()->value(), 0) << "the list holds more than a screen";
    refill.fill();
    letItLayOut();
    ASSERT_GT(results->count(), 0);
    EXPECT_EQ(firstLineInSight(results), results->item(0)->text().toStdString());
  }
}

// What a tooltip shows a person: its text as its label renders it, markup read as markup.
std::string shownTip() {
  if (!QToolTip::isVisible()) return "";
  const QString tip = QToolTip::text();
  QTextDocument shown;
  if (Qt::mightBeRichText(tip)) {
    shown.setHtml(tip);
  } else {
    shown.setPlainText(tip);
  }
  return shown.toPlainText().toStdString();
}

TEST_F(DialogTest, AResultLineCutAtTheListsEdgeShowsWholeInATooltip) {
  const std::string whole = "Error: unknown operation 'wibble' in '" + std::string(200, 'w') + "'";
  const std::string markup = "<b>" + std::string(200, 'x') + "</b>";
  Recorder::queueResults({"short", whole, markup});
  enginePass();
  QListWidget* results = listWidget(dialog, IDC_RESULT);
  letItLayOut();
  struct Case {
    int row;
    std::string tip; // "" for none
  };
  // A line that looks like markup is shown as the text it is, tags and all.
  const Case cases[] = {{0, ""}, {1, whole}, {2, markup}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const QPoint at(results->viewport()->width() / 2,
                    results->visualItemRect(results->item(c.row)).center().y());
    QHelpEvent ask(QEvent::ToolTip, at, results->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(results->viewport(), &ask);
    EXPECT_EQ(shownTip(), c.tip);
    QToolTip::hideText();
  }
}
