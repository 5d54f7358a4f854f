/*
 * Carries the framework's combo box calls over to the QComboBox linked to the wrapper. Each method
 * looks the widget up afresh; without one, those that return a number give CB_ERR. The methods
 * that change the box hold a QuietChanges from before the change until they return.
 */
#include "platform/framework/CComboBox.h"

#include "platform/framework/ComboWidget.h"
#include "platform/framework/ListText.h"
#include "platform/framework/QuietChanges.h"
#include "platform/framework/WindowLink.h"
#include "platform/widgets/ToolkitText.h"

#include <QComboBox>

namespace kanvo {

namespace {

QComboBox* comboOf(const CComboBox* box) {
  return qobject_cast<QComboBox*>(WindowLink::widgetOf(box));
}

} // namespace

int CComboBox::AddString(LPCTSTR text) {
  QComboBox* combo = comboOf(this);
  if (combo == nullptr) return CB_ERR;
  const QuietChanges quiet(combo);
  const std::string_view bytes = text != nullptr ? text : "";
  const QString entry = ToolkitText::shown(bytes);
  const WindowLink* link = WindowLink::of(combo);
  // With CBS_SORT the entry may land before older ones, whose indices then rise by one, so callers
  // must use the index returned and not count their own calls.
  const bool sorted = link != nullptr && (link->style & CBS_SORT) != 0;
  const int index =
      sorted ? ListText::sortedPosition(
                   combo->count(), [combo](int at) { return combo->itemText(at); }, entry)
             : combo->count();
  const int selected = combo->currentIndex();
  combo->insertItem(index, entry);
  // The caller's bytes are kept beside the shown text, so that GetLBText can work from them and
  // not from the display form alone.
  combo->setItemData(index, ToolkitText::itemData(bytes), ToolkitText::bytesRole);
  combo->setItemData(index, entry, Qt::ToolTipRole);
  // The toolkit selects the first entry of an empty box; the framework's box stays unselected.
  if (selected < 0) combo->setCurrentIndex(-1);
  return index;
}

void CComboBox::ResetContent() {
  QComboBox* combo = comboOf(this);
  if (combo == nullptr) return;
  const QuietChanges quiet(combo);
  combo->clear();
}

int CComboBox::GetCount() const {
  const QComboBox* combo = comboOf(this);
  return combo != nullptr ? combo->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
  const QComboBox* combo = comboOf(this);
  if (combo == nullptr) return CB_ERR;
  return combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
  QComboBox* combo = comboOf(this);
  if (combo == nullptr) return CB_ERR;
  const QuietChanges quiet(combo);
  // Clearing with -1 also returns CB_ERR, so that result alone does not mean a failed call.
  if (index < 0 || index >= combo->count()) {
    combo->setCurrentIndex(-1); // out of range (or -1) clears the selection
    return CB_ERR;
  }
  combo->setCurrentIndex(index);
  return index;
}

void CComboBox::GetLBText(int index, CString& text) const {
  const QComboBox* combo = comboOf(this);
  // A bad index empties the text, so no earlier content passes for an entry.
  if (combo == nullptr || index < 0 || index >= combo->count()) {
    text.Empty();
    return;
  }
  text = CString(ToolkitText::itemBytes(combo->itemText(index),
                                        combo->itemData(index, ToolkitText::bytesRole)));
}

} // namespace kanvo
