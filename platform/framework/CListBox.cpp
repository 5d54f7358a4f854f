#include "platform/framework/CListBox.h"

#include "platform/framework/ListText.h"
#include "platform/framework/QuietChanges.h"
#include "platform/framework/WindowLink.h"
#include "platform/widgets/ToolkitText.h"

#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <numeric>
#include <vector>

namespace kanvo {

namespace {

QListWidget* listOf(const CListBox* box) {
  return qobject_cast<QListWidget*>(WindowLink::widgetOf(box));
}

auto linesOf(const QListWidget* list) {
  return [list](int index) { return list->item(index)->text(); };
}

// Keeps a line's bytes with it where its shown text would not give them back (bytes beyond
// ASCII); an ASCII line is its shown text, and a million of them need no copy each.
void keepBytes(QListWidgetItem* item, std::string_view bytes) {
  if (ToolkitText::isAscii(bytes)) return;
  item->setData(ToolkitText::bytesRole, ToolkitText::itemData(bytes));
}

bool isSorted(const QListWidget* list) {
  const WindowLink* link = WindowLink::of(list);
  return link != nullptr && (link->style & LBS_SORT) != 0;
}

// Puts the lines that \p order names, shown and with their bytes, at row \p row in one insertion.
void insertRun(QListWidget* list, int row, const std::vector<QString>& shown,
               std::span<const LPCTSTR> bytes, std::span<const size_t> order) {
  QStringList labels;
  labels.reserve(static_cast<qsizetype>(order.size()));
  for (size_t line : order) labels.append(shown[line]);
  list->insertItems(row, labels);
  // The rows are new and not laid out yet: the view reads their data when it paints them, so
  // telling it of each line's bytes would only cost a notification per line.
  const QSignalBlocker quiet(list->model());
  for (size_t i = 0; i < order.size(); ++i) {
    const char* text = bytes[order[i]];
    keepBytes(list->item(row + static_cast<int>(i)), text != nullptr ? text : "");
  }
}

} // namespace

int CListBox::AddStrings(std::span<const LPCTSTR> lines) {
  QListWidget* list = listOf(this);
  if (list == nullptr) return LB_ERR;
  const QuietChanges quiet(list);
  std::vector<QString> shown;
  shown.reserve(lines.size());
  for (LPCTSTR text : lines) shown.push_back(ToolkitText::shown(text != nullptr ? text : ""));
  std::vector<size_t> order(lines.size());
  std::iota(order.begin(), order.end(), size_t{0});
  if (!isSorted(list)) {
    insertRun(list, list->count(), shown, lines, order);
    return static_cast<int>(lines.size());
  }
  // Added one by one, each line would go after every line that does not sort after it: so the
  // new lines keep their own order among equals and follow the equal lines already there.
  std::stable_sort(order.begin(), order.end(), [&shown](size_t a, size_t b) {
    return QString::compare(shown[a], shown[b], Qt::CaseInsensitive) < 0;
  });
  const int before = list->count();
  std::vector<int> places(order.size());
  for (size_t i = 0; i < order.size(); ++i)
    places[i] = ListText::sortedPosition(before, linesOf(list), shown[order[i]]);
  // Runs of new lines that meet no old line between them go in together, front to back, each
  // at its final row (the rows before it are final by then).
  for (size_t start = 0; start < order.size();) {
    size_t end = start + 1;
    while (end < order.size() && places[end] == places[start]) ++end;
    const std::span<const size_t> run(order.data() + start, end - start);
    insertRun(list, places[start] + static_cast<int>(start), shown, lines, run);
    start = end;
  }
  return static_cast<int>(lines.size());
}

int CListBox::AddString(LPCTSTR text) {
  QListWidget* list = listOf(this);
  if (list == nullptr) return LB_ERR;
  const QuietChanges quiet(list);
  const std::string_view bytes = text != nullptr ? text : "";
  const QString line = ToolkitText::shown(bytes);
  const int index =
      isSorted(list) ? ListText::sortedPosition(list->count(), linesOf(list), line) : list->count();
  auto* item = new QListWidgetItem(line);
  keepBytes(item, bytes);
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
