#pragma once

#include "platform/framework/CDialog.h"
#include "platform/framework/DialogTemplate.h"

#include <string>
#include <vector>

namespace kanvo {

// The controls of the test template.
enum TestIds {
  IDT_DIALOG = 900,
  IDT_EDIT = 1001,   // multi-line, Enter belongs to the dialog
  IDT_SORTED = 1002, // sorted list box that notifies
  IDT_LIST = 1003,   // unsorted list box that notifies
  IDT_COMBO = 1004,  // drop-down list with initialisation data
  IDT_GO = 1005,     // the default button
  IDT_OTHER = 1006,  // a second button
  IDT_QUIET = 1007,  // list box without notifications
  IDT_RETURN = 1008, // multi-line with the want-return style
  IDT_LINE = 1009,   // single-line edit
};

/// A small template with one control of every kind.
const DialogTemplate& testTemplate();

// TestDialog records every event its message map receives, as "clicked 1005", "selchange
// 1002", "dblclk 1003", "cancel", and exchanges three fields with its controls.
class TestDialog : public CDialog {
public:
  TestDialog() : CDialog(IDT_DIALOG) {}

  std::vector<std::string> events;
  CString m_text;
  CString m_line;
  int m_index = -1;
  bool exchange = false; ///< DoDataExchange couples the fields only when set

  void OnCancel() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void onGo() { events.push_back("clicked 1005"); }
  void onOther() { events.push_back("clicked 1006"); }
  void onSortedChange() { events.push_back("selchange 1002"); }
  void onListChange() { events.push_back("selchange 1003"); }
  void onListDouble() { events.push_back("dblclk 1003"); }
  void onQuietChange() { events.push_back("selchange 1007"); }
  void onComboChange() { events.push_back("selchange 1004"); }

  DECLARE_MESSAGE_MAP()
};

} // namespace kanvo
