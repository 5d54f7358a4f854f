#include "platform/framework/CWnd.h"

#include "platform/framework/ListText.h"
#include "platform/framework/ToolkitText.h"
#include "platform/framework/WindowLink.h"

#include <QListWidget>
#include <QScrollBar>

namespace kanvo {

namespace {

QListWidget* listOf(const CListBox* box) {
  return qobject_cast<QListWidget*>(WindowLink::widgetOf(box));
}

std::function<QString(int)> linesOf(const QListWidget* list) {
  return [list](int index) { return list->item(index)->text(); };
}

} // namespace

int CListBox::AddString(LPCTSTR text) {
  QListWidget* list = listOf(this);
  if (list == nullptr) return LB_ERR;
  const QuietChanges quiet(list);
  const std::string_view bytes = text != nullptr ? text : "";
  const QString line = ToolkitText::shown(bytes);
  const WindowLink* link = WindowLink::of(list);
  const bool sorted = link != nullptr && (link->style & LBS_SORT) != 0;
  const int index =
      sorted ? ListText::sortedPosition(list->count(), linesOf(list), line) : list->count();
  auto* item = new QListWidgetItem(line);
  item->setData(ToolkitText::bytesRole, ToolkitText::itemData(bytes));
  list->insertItem(index, item);
  return index;
}

void CListBox::ResetContent() {
  QListWidget* list = listOf(this);
  if (list == nullptr) return;
  const QuietChanges quiet(list);
  list->clear();
  // The view lays its lines out later; until then it would keep the old scroll position, and
  // the new lines would show from where the old ones were read.
  list->scrollToTop();
  list->horizontalScrollBar()->setValue(0);
}

int CListBox::GetCount() const {
  const QListWidget* list = listOf(this);
  return list != nullptr ? list->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
  const WindowLink* link = WindowLink::of(listOf(this));
  if (link == nullptr) return LB_ERR;
  return link->selection().value_or(LB_ERR);
}

int CListBox::SetCurSel(int index) {
  QListWidget* list = listOf(this);
  if (list == nullptr) return LB_ERR;
  if (index < -1 || index >= list->count()) return LB_ERR; // the selection stays
  const QuietChanges quiet(list);
  if (index == -1) {
    list->clearSelection();
    list->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    return LB_ERR; // as the framework answers for -1, although nothing failed
  }
  list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  list->scrollToItem(list->item(index));
  return index;
}

void CListBox::GetText(int index, CString& text) const {
  const QListWidget* list = listOf(this);
  if (list == nullptr || index < 0 || index >= list->count()) {
    text.Empty();
    return;
  }
  const QListWidgetItem* item = list->item(index);
  text = CString(ToolkitText::itemBytes(item->text(), item->data(ToolkitText::bytesRole)));
}

int CListBox::FindString(int startAfter, LPCTSTR prefix) const {
  const QListWidget* list = listOf(this);
  if (list == nullptr) return LB_ERR;
  const int found = ListText::find(list->count(), linesOf(list), startAfter,
                                   ToolkitText::shown(prefix != nullptr ? prefix : ""));
  return found >= 0 ? found : LB_ERR;
}

} // namespace kanvo
