#include "tests/framework/DialogFixture.h"

#include <QListWidget>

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
