#include "tests/framework/DialogFixture.h"

#include "platform/framework/ComboWidget.h"
#include "platform/framework/WindowLink.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <string>

using namespace kanvo;

namespace {

std::vector<std::string> linesOf(const CListBox& box) {
  std::vector<std::string> lines;
  for (int i = 0; i < box.GetCount(); ++i) {
    CString line;
    box.GetText(i, line);
    lines.push_back(line.str());
  }
  return lines;
}

} // namespace

TEST_F(DialogFixture, SortedListBoxSortsAsItAddsIgnoringCase) {
  auto* sorted = wrapper<CListBox>(IDT_SORTED);
  struct Row {
    const char* line;
    int index;
  };
  const Row rows[] = {{"pear", 0}, {"Apple", 0}, {"banana", 1}, {"apple", 1}, {"root", 4}, {"", 0}};
  for (const Row& row : rows) EXPECT_EQ(sorted->AddString(row.line), row.index) << row.line;
  EXPECT_EQ(linesOf(*sorted),
            (std::vector<std::string>{"", "Apple", "apple", "banana", "pear", "root"}));

  auto* plain = wrapper<CListBox>(IDT_LIST);
  for (const char* line : {"pear", "Apple", "banana"}) plain->AddString(line);
  EXPECT_EQ(linesOf(*plain), (std::vector<std::string>{"pear", "Apple", "banana"}));
}

TEST_F(DialogFixture, FindStringSearchesPrefixesIgnoringCaseAndWrapsRound) {
  auto* list = wrapper<CListBox>(IDT_LIST);
  for (const char* line : {"orient", "Origin", "pos", "   none", "+figure 3"})
    list->AddString(line);
  struct Row {
    int startAfter;
    const char* prefix;
    int expected;
  };
  const Row rows[] = {
      {-1, "ori", 0},   {0, "ori", 1},   {1, "ori", 0},   {-1, "ORIGIN", 1}, {-1, "posx", LB_ERR},
      {-1, "", LB_ERR}, {-1, "   n", 3}, {-1, "+fig", 4}, {4, "orient", 0},  {99, "pos", 2},
  };
  for (const Row& row : rows)
    EXPECT_EQ(list->FindString(row.startAfter, row.prefix), row.expected)
        << "after " << row.startAfter << " '" << row.prefix << "'";
}

TEST_F(DialogFixture, SelectionCallsAnswerAsTheFrameworkDoes) {
  auto* list = wrapper<CListBox>(IDT_LIST);
  EXPECT_EQ(list->GetCurSel(), LB_ERR);
  list->AddString("a");
  list->AddString("b");
  EXPECT_EQ(list->GetCurSel(), LB_ERR) << "adding selects nothing";
  EXPECT_EQ(list->SetCurSel(1), 1);
  EXPECT_EQ(list->SetCurSel(5), LB_ERR);
  EXPECT_EQ(list->GetCurSel(), 1) << "an index out of range keeps the selection";
  EXPECT_EQ(list->SetCurSel(-1), LB_ERR) << "-1 clears and still answers LB_ERR";
  EXPECT_EQ(list->GetCurSel(), LB_ERR);
  CString text = "stale";
  list->GetText(7, text);
  EXPECT_TRUE(text.IsEmpty());
  list->SetCurSel(0);
  list->ResetContent();
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(list->GetCurSel(), LB_ERR);

  auto* combo = wrapper<CComboBox>(IDT_COMBO);
  EXPECT_EQ(combo->SetCurSel(2), 2);
  EXPECT_EQ(combo->SetCurSel(3), CB_ERR);
  EXPECT_EQ(combo->GetCurSel(), CB_ERR) << "a combo box clears on an index out of range";
  EXPECT_EQ(combo->AddString("three"), 3);
  EXPECT_EQ(combo->GetCurSel(), CB_ERR);
  combo->ResetContent();
  EXPECT_EQ(combo->AddString("first"), 0);
  EXPECT_EQ(combo->GetCurSel(), CB_ERR) << "the first entry of an empty box is not selected";
  EXPECT_TRUE(dialog->events.empty());
}

// A long list is laid out a screenful at a time in later turns of the loop; a long line far
// down the list still sets the horizontal scroll range once the loop has come to it.
TEST_F(DialogFixture, ALongLineFarDownAListWidensItsScrollRange) {
  auto* list = wrapper<CListBox>(IDT_LIST);
  auto* view = widget<QListWidget>(IDT_LIST);
  // As a list box with a horizontal scroll bar has it (this one's template has none).
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  for (int i = 0; i < 1000; ++i) list->AddString("p");
  QCoreApplication::processEvents();
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "short lines need no scrolling";
  list->AddString(std::string(400, 'w').c_str());
  for (int i = 0; i < 200 && view->horizontalScrollBar()->maximum() == 0; ++i)
    QCoreApplication::processEvents();
  EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(list->GetCount(), 1001);
}

// The framework finds a control's link by its widget; a widget it did not make has none, also
// when it takes the place of a control that has gone.
TEST_F(DialogFixture, OnlyTheFrameworksOwnWidgetsHaveALink) {
  QWidget* const control = widget<QListWidget>(IDT_LIST);
  const WindowLink* const link = WindowLink::of(control);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->id, IDT_LIST);
  EXPECT_EQ(WindowLink::of(window())->id, 0);
  EXPECT_EQ(WindowLink::of(nullptr), nullptr);

  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    auto* linked = new QListWidget(window());
    new WindowLink(linked, nullptr, 77, 0, ControlKind::ListBox);
    ASSERT_NE(WindowLink::of(linked), nullptr);
    delete linked;
    // Often at the same address as the widget just deleted.
    QListWidget plain(window());
    EXPECT_EQ(WindowLink::of(&plain), nullptr);
  }
}

// A box widened for one of its template's entries keeps its right edge and grows leftward,
// as far as the control beside it on the left, or the dialog's edge when there is none.
TEST(ComboWidgetTest, WideningGrowsLeftwardUpToTheNearestControlOnTheLeft) {
  const struct {
    const char* name;
    bool neighbour;
    int expectedLeft;
  } rows[] = {
      {"a button on its left", true, 60},
      {"nothing on its left", false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget dialog;
    dialog.resize(400, 100);
    QPushButton left("Load", &dialog);
    left.setGeometry(10, 10, 50, 24);
    left.setVisible(row.neighbour);
    QPushButton below("Below", &dialog); // not beside the box: it does not stop it
    below.setGeometry(0, 60, 150, 24);
    ComboWidget box(&dialog);
    box.setGeometry(150, 12, 80, 22);
    box.addItem("short");
    box.widenLeftwardFor("short");
    EXPECT_EQ(box.geometry(), QRect(150, 12, 80, 22)) << "an entry that fits widens nothing";
    box.widenLeftwardFor(QString(200, QChar('W')));
    EXPECT_EQ(box.x() + box.width(), 230) << "the right edge stays";
    EXPECT_EQ(box.x(), row.expectedLeft);
  }
}
