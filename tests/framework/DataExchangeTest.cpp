/*
 * Drives UpdateData in both directions on the fixture's dialog: FALSE carries the three fields
 * into the edit, list and combo box, TRUE carries the controls back into the fields. SetUp
 * switches the exchange flag on, without which DoDataExchange skips the fields, and fills the
 * sorted list. Row numbers in the tests therefore refer to the sorted order and not to the order
 * of adding.
 */
#include "platform/framework/CListBox.h"
#include "tests/framework/DialogFixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace kanvo;

class DataExchangeTest : public DialogFixture {
protected:
  void SetUp() override {
    DialogFixture::SetUp();
    dialog->exchange = true;
    for (const char* line : {"root", "leaf", "Leaflet", "branch"})
      wrapper<CListBox>(IDT_SORTED)->AddString(line);
  }
  int selectedLine() { return wrapper<CListBox>(IDT_SORTED)->GetCurSel(); }
};

TEST_F(DataExchangeTest, FieldsGoIntoTheControls) {
  dialog->m_text = "first\r\nsecond";
  dialog->m_line = "LEAF";
  dialog->m_index = 2;
  EXPECT_TRUE(dialog->UpdateData(FALSE));
  EXPECT_EQ(widget<QPlainTextEdit>(IDT_EDIT)->toPlainText(), "first\nsecond");
  EXPECT_EQ(widget<QListWidget>(IDT_SORTED)->currentItem()->text(), "leaf")
      << "the first line (sorted: branch, leaf, Leaflet, root) beginning with the text";
  EXPECT_EQ(widget<QComboBox>(IDT_COMBO)->currentText(), "two");
  EXPECT_TRUE(dialog->events.empty()) << "data exchange sends no selection change";
}

TEST_F(DataExchangeTest, ListTextWithoutMatchKeepsTheSelection) {
  struct Row {
    const char* stored;
    int expected;
  };
  // The rows share one dialog, so each starts with the selection the row before left. "ro" selects
  // root at 3, the empty text and "trunk" match nothing and leave 3 standing, and "leafl" finds
  // Leaflet at 2 because case does not count.
  const Row rows[] = {{"ro", 3}, {"", 3}, {"trunk", 3}, {"b", 0}, {"leafl", 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    dialog->m_line = row.stored;
    dialog->UpdateData(FALSE);
    EXPECT_EQ(selectedLine(), row.expected) << "'" << row.stored << "'";
  }
}

TEST_F(DataExchangeTest, ControlsGoIntoTheFields) {
  // Values no empty selection gives, so the checks below prove that they were overwritten.
  dialog->m_line = "stale";
  dialog->m_index = 5;
  EXPECT_TRUE(dialog->UpdateData(TRUE));
  EXPECT_EQ(dialog->m_text, "");
  EXPECT_EQ(dialog->m_line, "") << "no line selected gives the empty text";
  EXPECT_EQ(dialog->m_index, -1) << "no entry selected gives -1";

  widget<QPlainTextEdit>(IDT_EDIT)->setPlainText("a\nb\n");
  widget<QListWidget>(IDT_SORTED)->setCurrentRow(2);
  widget<QComboBox>(IDT_COMBO)->setCurrentIndex(1);
  dialog->UpdateData(TRUE);
  EXPECT_EQ(dialog->m_text, "a\r\nb\r\n");
  EXPECT_EQ(dialog->m_line, "Leaflet");
  EXPECT_EQ(dialog->m_index, 1);
}
