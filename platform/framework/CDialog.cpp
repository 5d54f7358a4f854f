/*
 * Builds a dialog's window and controls from a template resource and runs it, modal through
 * DoModal or modeless through Create. Both build the window, let OnInitDialog fill it from the
 * fields, and then set the focus. Control events pass through each widget's WindowLink to the
 * dialog's message map; OnOK reads the controls back into the fields before EndDialog.
 * destroyWindow takes wrappers and widgets apart again, and must run before the same dialog can be
 * built anew.
 */
#include "platform/framework/CDialog.h"

#include "platform/framework/CButton.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/ComboWidget.h"
#include "platform/framework/DialogAccessibility.h"
#include "platform/framework/DialogFont.h"
#include "platform/framework/DialogTemplate.h"
#include "platform/framework/DialogUnits.h"
#include "platform/framework/DialogWindow.h"
#include "platform/framework/ListWidget.h"
#include "platform/framework/Resources.h"
#include "platform/framework/WindowLink.h"
#include "platform/framework/WindowText.h"
#include "platform/widgets/EditWidget.h"
#include "platform/widgets/ToolkitText.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <iostream>

namespace kanvo {

namespace {

bool isDefaultButton(const DialogItem& item) {
  // The low four bits of the style are a button type, a number and not flags, so they are masked
  // and compared whole: 0x50010001 gives 1, the default push button.
  return item.kind == ControlKind::Button && (item.style & 0x0F) == BS_DEFPUSHBUTTON;
}

Qt::WindowFlags windowFlags(const DialogTemplate& dialog) {
  Qt::WindowFlags flags = (dialog.exStyle & WS_EX_APPWINDOW) != 0 ? Qt::Window : Qt::Dialog;
  // With this hint the toolkit adds no title bar parts of its own; the window gets just those the
  // template's style asks for below.
  flags |= Qt::CustomizeWindowHint;
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Testing for nonzero would give a title bar
  // to a window that has only a border.
  if ((dialog.style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
  if ((dialog.style & WS_SYSMENU) != 0)
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if ((dialog.style & WS_MINIMIZEBOX) != 0) flags |= Qt::WindowMinimizeButtonHint;
  if ((dialog.style & WS_MAXIMIZEBOX) != 0) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

Qt::ScrollBarPolicy scrollPolicy(DWORD style, DWORD bar, Qt::ScrollBarPolicy shown) {
  return (style & bar) != 0 ? shown : Qt::ScrollBarAlwaysOff;
}

// The widget of one template control, without its caption (WindowText sets that); its wrapper
// type is chosen by makeWrapper.
QWidget* makeWidget(const DialogItem& item, DialogWindow* window) {
  switch (item.kind) {
  case ControlKind::Static: {
    auto* label = new QLabel(window);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop |
                        ((item.style & 0x3) == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft));
    return label;
  }
  case ControlKind::GroupBox: {
    auto* group = new QGroupBox(window);
    group->setFocusPolicy(Qt::NoFocus);
    return group;
  }
  case ControlKind::Button: {
    auto* button = new QPushButton(window);
    button->setAutoDefault(true);
    button->setDefault(isDefaultButton(item));
    return button;
  }
  case ControlKind::Edit: {
    if ((item.style & ES_MULTILINE) == 0) return new QLineEdit(window);
    auto* edit = new EditWidget((item.style & ES_WANTRETURN) != 0, window);
    edit->setLineWrapMode((item.style & ES_AUTOHSCROLL) != 0 ? QPlainTextEdit::NoWrap
                                                             : QPlainTextEdit::WidgetWidth);
    edit->setVerticalScrollBarPolicy(scrollPolicy(item.style, WS_VSCROLL, Qt::ScrollBarAlwaysOn));
    edit->setHorizontalScrollBarPolicy(scrollPolicy(item.style, WS_HSCROLL, Qt::ScrollBarAlwaysOn));
    // Requests, responses and results are code: they read left to right in any language.
    edit->setLayoutDirection(Qt::LeftToRight);
    return edit;
  }
  case ControlKind::ListBox: {
    auto* list = new ListWidget(window);
    list->setVerticalScrollBarPolicy(scrollPolicy(item.style, WS_VSCROLL, Qt::ScrollBarAsNeeded));
    list->setHorizontalScrollBarPolicy(scrollPolicy(item.style, WS_HSCROLL, Qt::ScrollBarAsNeeded));
    list->setLayoutDirection(Qt::LeftToRight);
    return list;
  }
  case ControlKind::ComboBox: return new ComboWidget(window);
  }
  return nullptr;
}

// The type made here decides which dynamic casts on GetDlgItem's result succeed, as in
// OnInitDialog and the DDX functions. Labels and group boxes get a plain CWnd, which is enough for
// their text.
std::unique_ptr<CWnd> makeWrapper(ControlKind kind) {
  switch (kind) {
  case ControlKind::Button: return std::make_unique<CButton>();
  case ControlKind::Edit: return std::make_unique<CEdit>();
  case ControlKind::ListBox: return std::make_unique<CListBox>();
  case ControlKind::ComboBox: return std::make_unique<CComboBox>();
  case ControlKind::Static:
  case ControlKind::GroupBox: break;
  }
  return std::make_unique<CWnd>();
}

// The events of a control reach the dialog's message map through the control's link.
void connectEvents(QWidget* widget, WindowLink* link) {
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    // The link is the connection's context object, so the connection ends with the link and the
    // captured pointer is not used after it.
    QObject::connect(button, &QPushButton::clicked, link,
                     [link] { link->notify(AfxEvent::Clicked); });
    return;
  }
  if (auto* list = dynamic_cast<ListWidget*>(widget)) {
    const bool notifies = (link->style & LBS_NOTIFY) != 0;
    QObject::connect(list, &QListWidget::itemSelectionChanged, link, [link, notifies] {
      if (!link->selectionMoved() || link->quiet()) return;
      // The report is recorded before notify, as the handler may tear the dialog down; nothing
      // here touches the link after notify.
      link->selectionReported();
      if (notifies) link->notify(AfxEvent::SelChange);
    });
    // A click on the line already selected reports the selection again, as list boxes do.
    QObject::connect(list, &QListWidget::itemClicked, link,
                     [link, notifies](QListWidgetItem* item) {
                       if (link->selectionReportedSincePress() || !item->isSelected() || !notifies)
                         return;
                       link->selectionReported();
                       link->notify(AfxEvent::SelChange);
                     });
    // The press that began a double-click has reported its selection; the double-click ends
    // that click.
    QObject::connect(list, &QListWidget::itemDoubleClicked, link, [link, notifies] {
      link->selectionReported();
      if (notifies) link->notify(AfxEvent::DoubleClicked);
    });
    return;
  }
  if (auto* combo = dynamic_cast<ComboWidget*>(widget)) {
    QObject::connect(combo, &QComboBox::currentIndexChanged, link, [link](int index) {
      if (!link->selectionMoved() || link->quiet()) return;
      // A pick of another entry makes the toolkit send currentIndexChanged and then activated.
      // Going from entry 1 to 3 notifies here, and the record of 3 lets the second signal be
      // dropped; picking 3 again sends activated alone, which notifies.
      link->entryChangeReported(index);
      link->notify(AfxEvent::SelChange);
    });
    // Choosing the entry already shown is still a choice; a change just reported is not sent
    // twice.
    QObject::connect(combo, &QComboBox::activated, link, [link](int index) {
      if (link->quiet()) return;
      if (link->takeReportedChange(index)) return;
      link->notify(AfxEvent::SelChange);
    });
  }
}

// Places \p widget as \p item says, in a window \p width pixels wide: right to left, the
// template's left edge is the window's right edge, so the dialog mirrors.
void placeWidget(QWidget* widget, const DialogItem& item, const DialogUnits& units, int width) {
  const CRect r = units.toPixels(item.x, item.y, item.cx, item.cy);
  // In a window 400 wide, a control from 10 to 110 goes to 400 - 110 = 290 when mirrored, which
  // keeps its margin of 10 on the other side.
  const int left = widget->parentWidget()->isRightToLeft() ? width - r.right : r.left;
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // A drop-down list's template height is that of its open list; closed it is one line.
    const int height = combo->sizeHint().height();
    // For a template height of 100, a closed height of 24 and a line of 18, the open list shows
    // (100 - 24) / 18 = 4 entries. Both lower bounds of 1 matter: one prevents a division by zero,
    // the other keeps a row visible when the template gives no room for a list.
    const int line = std::max(1, combo->fontMetrics().height() + 2);
    combo->setMaxVisibleItems(std::max(1, (r.Height() - height) / line));
    combo->setGeometry(left, r.top, r.Width(), height);
    return;
  }
  widget->setGeometry(left, r.top, r.Width(), r.Height());
}

} // namespace

// No window is made yet. DoModal uses the template id stored here, while Create brings its own and
// replaces it.
CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_pParentWnd(parent), m_templateId(templateId) {}

CDialog::~CDialog() { destroyWindow(); }

DialogWindow* CDialog::window() const {
  // The static cast relies on buildWindow linking the dialog itself to a DialogWindow and to no
  // other kind of widget.
  return static_cast<DialogWindow*>(WindowLink::widgetOf(this));
}

const AFX_MSGMAP* CDialog::GetThisMessageMap() {
  using ThisClass = CDialog;
  static const AFX_MSGMAP_ENTRY entries[] = {ON_COMMAND(IDOK, ThisClass::OnOK) ON_COMMAND(
      IDCANCEL, ThisClass::OnCancel){AfxEvent::End, 0, nullptr, nullptr}};
  // The map leads on to CWnd's for messages not listed here. The table carries no count, so its
  // End entry must stay last.
  static const AFX_MSGMAP map = {&CWnd::GetThisMessageMap, &entries[0]};
  return &map;
}

bool CDialog::buildWindow(UINT templateId, CWnd* parent) {
  // A dialog has one window at a time: a second Create or DoModal fails here until destroyWindow
  // has reset m_hWnd.
  if (m_hWnd != nullptr) return false;
  m_template = Resources::dialog(static_cast<int>(templateId));
  if (m_template == nullptr) {
    std::cerr << "Dialog template " << templateId << " is not among the resources\n";
    return false;
  }
  // Widgets need a QApplication; the cast also fails for a plain QCoreApplication and when there
  // is no application at all.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::cerr << "Dialog " << templateId << " needs the running application\n";
    return false;
  }
  m_templateId = templateId;
  // A null parent keeps the one given to the constructor.
  if (parent != nullptr) m_pParentWnd = parent;
  const DialogTemplate& dialog = *m_template;
  const DialogFont& font = DialogFont::of(dialog.fontName, dialog.fontPointSize);
  const DialogUnits& units = font.units();

  auto* window = new DialogWindow(WindowLink::widgetOf(m_pParentWnd), windowFlags(dialog));
  window->setObjectName(QStringLiteral("dialog%1").arg(dialog.id));
  WindowText::set(window, dialog.caption);
  // Font and size are set before any control is made: placeWidget measures a combo box in the font
  // it inherits, and mirrors by the window's width.
  window->setFont(font.font());
  window->setFixedSize(units.toPixelsX(dialog.cx), units.toPixelsY(dialog.cy));
  new WindowLink(window, this, 0, dialog.style, std::nullopt);

  std::vector<QWidget*> made;
  for (const DialogItem& item : dialog.items) {
    QWidget* widget = makeWidget(item, window);
    // Null widgets are recorded too, so that position n in this list stays item n of the template
    // when the accessibility names are given.
    made.push_back(widget);
    if (widget == nullptr) continue;
    if (item.id >= 0) widget->setObjectName(QString::number(item.id));
    if (!item.caption.empty()) WindowText::set(widget, item.caption);
    if ((item.style & WS_DISABLED) != 0) widget->setEnabled(false);
    placeWidget(widget, item, units, window->width());
    std::unique_ptr<CWnd> wrapper = makeWrapper(item.kind);
    auto* link = new WindowLink(widget, wrapper.get(), item.id, item.style, item.kind);
    link->deliverTo(this);
    connectEvents(widget, link);
    if (isDefaultButton(item)) window->defaultButtonId = item.id;
    // The link keeps a plain pointer to the wrapper. Moving the unique_ptr leaves the object where
    // it is, so that pointer holds until m_controls is cleared. The vector keeps template order,
    // which focusFirstControl follows.
    m_controls.push_back(std::move(wrapper));
  }
  DialogAccessibility::name(dialog, made);
  window->dialog = this;
  return true;
}

void CDialog::destroyWindow() {
  // The window is looked up first, because the link that leads to it is cut further down.
  DialogWindow* dialogWindow = window();
  // Delivery stops before the wrappers go: the widgets live longer than they do, and a late signal
  // must not reach a dialog that is being taken apart.
  for (const std::unique_ptr<CWnd>& control : m_controls) {
    if (WindowLink* link = WindowLink::of(WindowLink::widgetOf(control.get())))
      link->stopDelivering();
  }
  m_controls.clear();
  // Repeated calls end here, such as the destructor's after DoModal has already destroyed the
  // window.
  if (dialogWindow == nullptr) return;
  dialogWindow->dialog = nullptr;
  if (WindowLink* link = WindowLink::of(dialogWindow)) link->forgetWrapper();
  m_hWnd = nullptr;
  if (QCoreApplication::instance() == nullptr) {
    // The toolkit is already gone (a dialog outliving the program's run): its widgets cannot
    // be deleted any more, and the process is ending.
    return;
  }
  // The depth is not asked for this window in particular. A modal dialog opened from another
  // dialog's button handler is therefore also deleted later, once control is back in the event
  // loop.
  if (WindowLink::dispatchDepth() > 0) {
    // An event handler of this window may still be running: the window goes when it is done.
    // Until then it is hidden and no longer found by its name.
    dialogWindow->hide();
    dialogWindow->setObjectName(QString());
    dialogWindow->deleteLater();
  } else {
    delete dialogWindow;
  }
}

void CDialog::focusFirstControl() {
  for (const std::unique_ptr<CWnd>& control : m_controls) {
    QWidget* widget = WindowLink::widgetOf(control.get());
    // Labels and group boxes drop out here because they take no tab focus.
    if (widget == nullptr || !widget->isEnabled() || (widget->focusPolicy() & Qt::TabFocus) == 0)
      continue;
    widget->setFocus(Qt::TabFocusReason);
    // The text is selected so that typing replaces it, as when a field is reached with the Tab
    // key.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) edit->selectAll();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) line->selectAll();
    return;
  }
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  if (!buildWindow(templateId, parent)) return FALSE;
  m_modal = false;
  m_ended = false;
  // A FALSE from OnInitDialog means that it has placed the focus itself, so it is left alone.
  if (OnInitDialog() != FALSE) focusFirstControl();
  // The window is looked up again because OnInitDialog may have destroyed it. Without WS_VISIBLE
  // in the template it stays hidden until the caller shows it.
  if (DialogWindow* w = window(); w != nullptr && (m_template->style & WS_VISIBLE) != 0) w->show();
  return TRUE;
}

int CDialog::DoModal() {
  // -1 tells that no window could be built, apart from the button ids that a finished run returns.
  if (!buildWindow(m_templateId, m_pParentWnd)) return -1;
  m_modal = true;
  m_ended = false;
  // This is the result when the window closes without a call of EndDialog.
  m_result = IDCANCEL;
  if (OnInitDialog() != FALSE) focusFirstControl();
  // EndDialog may already have been called from OnInitDialog.
  if (!m_ended) {
    if (DialogWindow* w = window()) {
      w->setWindowModality(Qt::ApplicationModal);
      w->exec();
    }
  }
  m_modal = false;
  const int result = m_result;
  // The controls are gone when DoModal returns, so the caller can read only what the data exchange
  // has put into the fields.
  destroyWindow();
  return result;
}

void CDialog::EndDialog(int result) {
  DialogWindow* w = window();
  // A modeless window is only hidden and the result dropped; its controls stay until
  // destroyWindow.
  if (!m_modal) {
    if (w != nullptr) w->hide();
    return;
  }
  m_result = result;
  // done ends a running exec but cannot stop one that starts later. The flag is what keeps DoModal
  // from entering its loop after an EndDialog in OnInitDialog.
  m_ended = true;
  if (w != nullptr) w->done(result);
}

void CDialog::MapDialogRect(RECT* rect) const {
  if (rect == nullptr || m_template == nullptr) return;
  const DialogUnits& units =
      DialogFont::of(m_template->fontName, m_template->fontPointSize).units();
  // The rectangle comes as edges, but toPixels takes a position and a size: left 10 and right 60
  // go in as x 10 and width 50. The font is the one the window was built with, so results line up
  // with its controls.
  const CRect mapped =
      units.toPixels(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  *rect = mapped;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  // TRUE comes back whatever the exchange met; the DDX functions report an unfitting control on
  // stderr and leave its field as it was.
  return TRUE;
}

BOOL CDialog::OnInitDialog() {
  if (m_template != nullptr) {
    for (const auto& [id, entries] : m_template->initData) {
      auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id));
      if (combo == nullptr) continue;
      auto* widget = dynamic_cast<ComboWidget*>(WindowLink::widgetOf(combo));
      for (const std::string& entry : entries) {
        combo->AddString(entry.c_str());
        // The template's own entries are the dialog's texts: they show whole.
        if (widget != nullptr) widget->widenLeftwardFor(ToolkitText::shown(entry));
      }
    }
  }
  // The entries must be in place before the fields are shown: DDX_CBIndex with index 0 on a box
  // still empty is out of range and would leave nothing selected. An override that adds entries of
  // its own after this base call has to select them itself.
  UpdateData(FALSE);
  return TRUE;
}

// Exchanges nothing at this level, so UpdateData has an effect only where a derived dialog lists
// its fields.
void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

void CDialog::OnOK() {
  // The fields are saved while the controls still exist; a FALSE keeps the dialog open.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

// Skips the exchange, so the fields keep the values they had before the person's edits.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

} // namespace kanvo
