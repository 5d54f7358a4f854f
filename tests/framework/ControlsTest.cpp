#include "tests/framework/DialogFixture.h"

#include "platform/framework/CComboBox.h"
#include "platform/framework/CListBox.h"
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

// The lines as the list shows them.
QStringList shownLines(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines.append(list->item(i)->text());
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

// A batch puts every line where one AddString after another would: the same texts on screen,
// the same bytes read back, in plain and sorted boxes, over lines already there or not.
TEST_F(DialogFixture, ABatchOfLinesLandsWhereOneByOneWouldPutThem) {
  struct Case {
    const char* label;
    std::vector<const char*> before;
    std::vector<const char*> batch;
  };
  const Case cases[] = {
      {"into an empty box", {}, {"pear", "Apple", "banana", "apple", "", "Error: x", "apple"}},
      {"around lines there", {"b", "B", "d"}, {"c", "a", "b", "E", "b", "D", "a"}},
      {"all after", {"a", "b"}, {"y", "z", "x"}},
      {"all before", {"x", "y"}, {"b", "a", "a"}},
      {"bytes that are not UTF-8", {"caf\xe9"}, {"caf\xe9 2", "CAF\xc9", "caf\xe9"}},
      {"nothing", {"a"}, {}},
  };
  for (const int id : {IDT_SORTED, IDT_LIST}) {
    auto* box = wrapper<CListBox>(id);
    QListWidget* const list = widget<QListWidget>(id);
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.label) + (id == IDT_SORTED ? ", sorted" : ", plain"));
      box->ResetContent();
      for (const char* line : c.before) box->AddString(line);
      for (const char* line : c.batch) box->AddString(line);
      const std::vector<std::string> oneByOne = linesOf(*box);
      const QStringList shownOneByOne = shownLines(list);

      box->ResetContent();
      for (const char* line : c.before) box->AddString(line);
      EXPECT_EQ(box->AddStrings(c.batch), static_cast<int>(c.batch.size()));
      EXPECT_EQ(linesOf(*box), oneByOne);
      EXPECT_EQ(shownLines(list), shownOneByOne);
      EXPECT_EQ(box->GetCount(), static_cast<int>(c.before.size() + c.batch.size()));
    }
  }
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
