/*
 * Supplies the dialog template that the fixture registers, and the parts of TestDialog that tie
 * its controls to its records. The message map leads control notifications to handlers that append
 * to events, while DoDataExchange moves data between three controls and the fields.
 */
#include "tests/framework/TestDialog.h"

namespace kanvo {

const DialogTemplate& testTemplate() {
  // Built once, on the first call; later calls return the same object, so its address stays valid
  // for the rest of the run.
  static const DialogTemplate dialog = [] {
    DialogTemplate t;
    t.id = IDT_DIALOG;
    t.caption = "Test dialog";
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.cx = 200;
    t.cy = 150;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.exStyle = 0;
    // The label and the frame share the id -1, so an id lookup cannot tell them apart.
    t.items = {
        {ControlKind::Static, -1, "Name", 5, 5, 40, 8, SS_CENTER},
        {ControlKind::Edit, IDT_EDIT, "", 10, 20, 100, 40, ES_MULTILINE | ES_AUTOHSCROLL},
        {ControlKind::ListBox, IDT_SORTED, "", 120, 20, 70, 40, LBS_SORT | LBS_NOTIFY},
        {ControlKind::ListBox, IDT_LIST, "", 120, 65, 70, 40, LBS_NOTIFY},
        {ControlKind::ComboBox, IDT_COMBO, "", 10, 65, 60, 50, CBS_DROPDOWNLIST},
        {ControlKind::Button, IDT_GO, "Go", 10, 130, 50, 14, BS_DEFPUSHBUTTON},
        {ControlKind::Button, IDT_OTHER, "Other", 70, 130, 50, 14, BS_PUSHBUTTON},
        {ControlKind::ListBox, IDT_QUIET, "", 75, 65, 40, 30, 0},
        {ControlKind::Edit, IDT_RETURN, "", 10, 100, 60, 20, ES_MULTILINE | ES_WANTRETURN},
        {ControlKind::Edit, IDT_LINE, "", 75, 100, 40, 12, 0},
        {ControlKind::GroupBox, -1, "Frame", 3, 110, 194, 38, BS_GROUPBOX},
        {ControlKind::Button, IDCANCEL, "Close", 130, 130, 50, 14, BS_PUSHBUTTON},
    };
    // Three entries make 0 to 2 the valid indexes, and the next string added lands at 3.
    t.initData = {{IDT_COMBO, {"zero", "one", "two"}}};
    return t;
  }();
  return dialog;
}

void TestDialog::OnCancel() {
  events.push_back("cancel");
  CDialog::OnCancel();
}

void TestDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Off by default, so UpdateData leaves the fields and these controls alone unless a test asks
  // for the exchange.
  if (!exchange) return;
  DDX_Text(pDX, IDT_EDIT, m_text);
  DDX_LBString(pDX, IDT_SORTED, m_line);
  DDX_CBIndex(pDX, IDT_COMBO, m_index);
}

// IDT_QUIET has an entry although its box lacks LBS_NOTIFY: a notification sent all the same would
// then appear in events.
BEGIN_MESSAGE_MAP(TestDialog, CDialog)
ON_BN_CLICKED(IDT_GO, onGo)
ON_BN_CLICKED(IDT_OTHER, onOther)
ON_LBN_SELCHANGE(IDT_SORTED, onSortedChange)
ON_LBN_SELCHANGE(IDT_LIST, onListChange)
ON_LBN_DBLCLK(IDT_LIST, onListDouble)
ON_LBN_SELCHANGE(IDT_QUIET, onQuietChange)
ON_CBN_SELCHANGE(IDT_COMBO, onComboChange)
END_MESSAGE_MAP()

} // namespace kanvo
