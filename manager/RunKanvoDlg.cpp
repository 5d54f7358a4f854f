#include "manager/RunKanvoDlg.h"

#include "client/AdminState.h"
#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "core/ListItems.h"
#include "manager/Catalogue.h"
#include "manager/ResourceIds.h"
#include "manager/WindowPlacement.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CFileDialog.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/help/HelpMgr.h"

#include <ostream>
#include <utility>
#include <vector>

using namespace kanvo;

namespace {

/// The help file of the client manager itself.
constexpr const char* managerHelpFile = "Kanvo_C.hlp";
/// The sub-picture that Delete never erases.
constexpr const char* protectedSubpicture = "root";
/// The size of the image dialog's file name buffer, in characters.
constexpr int imageBufferSize = 500;
/// Multiple selection, no read-only box, ask before overwriting (no effect when opening).
constexpr DWORD imageDialogFlags = OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// Every help request of the dialog names its file first, then the topic.
void showHelp(const char* file, const String& topic) {
  HelpMgr::SetFile(String(file), false);
  HelpMgr::Help(topic);
}

// A pass may bring thousands of lines: the box takes them in one change.
void addLines(CListBox* box, const List<String>& lines) {
  std::vector<LPCTSTR> texts;
  for (const String& line : ListItems(lines)) texts.push_back(line.text());
  box->AddStrings(texts);
}

} // namespace

BEGIN_MESSAGE_MAP(CRunKanvoDlg, CDialog)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDC_APPLY, OnApply)
ON_BN_CLICKED(IDC_DELETE, OnDeleteSubpicture)
ON_BN_CLICKED(IDC_SHOW, OnShowSubpicture)
ON_LBN_SELCHANGE(IDC_SUBPICTURES, OnSelchangeSubpictures)
ON_BN_CLICKED(IDC_LOADIMAGES, OnLoadImages)
ON_CBN_SELCHANGE(IDC_APPLICATION, OnSelchangeApplication)
ON_BN_CLICKED(IDC_HELPBUTTON, OnHelpButton)
ON_BN_CLICKED(IDC_CLEAR, OnClear)
ON_CBN_SELCHANGE(IDC_AVAILABLE, OnSelchangeAvailable)
ON_LBN_DBLCLK(IDC_SUBPICTURES, OnShowSubpicture)
ON_LBN_SELCHANGE(IDC_RESULT, OnSelchangeResult)
END_MESSAGE_MAP()

CRunKanvoDlg::CRunKanvoDlg(KVIfc* engine, CWnd* parent)
    : CDialog(IDD_RUNKANVO_DIALOG, parent), m_requestText(""), m_selectedSubpic(""),
      m_selectedResult(""), m_applIndex(0), m_hIcon(nullptr), m_engine(engine), m_category(-1),
      m_rewriteRequests(true) {
  // Without an application object (a test that makes the dialog on its own) there is no
  // program icon to load; the dialog works the same without one.
  if (CWinApp* app = AfxGetApp()) m_hIcon = app->LoadIcon(IDR_MAINFRAME);
}

CRunKanvoDlg::~CRunKanvoDlg() = default;

void CRunKanvoDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_REQUEST, m_requestText);
  DDX_LBString(pDX, IDC_SUBPICTURES, m_selectedSubpic);
  DDX_LBString(pDX, IDC_RESULT, m_selectedResult);
  DDX_CBIndex(pDX, IDC_APPLICATION, m_applIndex);
}

BOOL CRunKanvoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  placeRelativeToParent(this, POINT{600, 0});
  // On a screen too small for that place (or at a large scale) the dialog would run past its
  // edge; it is moved just enough to show whole.
  keepInWorkArea(this);
  refreshSubpictures();

  // The box starts at "none" whatever application is current.
  fillApplicationBox();
  static_cast<CComboBox*>(GetDlgItem(IDC_APPLICATION))->SetCurSel(0);

  focusRequestText();
  return FALSE; // the focus is set
}

void CRunKanvoDlg::OnPaint() {
  if (!IsIconic()) {
    Default();
    return;
  }
  CPaintDC dc(this);
  dc.EraseIconBackground();
  CRect client;
  GetClientRect(&client);
  const POINT origin =
      minimizedIconOrigin(client, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  dc.DrawIcon(origin.x, origin.y, m_hIcon);
}

POINT CRunKanvoDlg::minimizedIconOrigin(const RECT& client, int iconWidth, int iconHeight) {
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  return POINT{(width - iconWidth + 1) / 2, (height - iconHeight + 1) / 2};
}

HCURSOR CRunKanvoDlg::OnQueryDragIcon() { return m_hIcon; }

CListBox* CRunKanvoDlg::listBox(int id) const { return static_cast<CListBox*>(GetDlgItem(id)); }

void CRunKanvoDlg::focusRequestText() {
  auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_REQUEST));
  edit->SetFocus();
  edit->SetSel(0, -1);
}

void CRunKanvoDlg::enableSubpicButtons(bool enable) {
  GetDlgItem(IDC_DELETE)->EnableWindow(enable);
  GetDlgItem(IDC_SHOW)->EnableWindow(enable);
}

void CRunKanvoDlg::addResultLines(CListBox* box) const {
  std::vector<String> lines;
  for (String line = m_engine->ResultQ(); !(line == ""); line = m_engine->ResultQ())
    lines.push_back(std::move(line));
  std::vector<LPCTSTR> texts;
  texts.reserve(lines.size());
  for (const String& line : lines) texts.push_back(line.text());
  box->AddStrings(texts);
}

void CRunKanvoDlg::refreshSubpictures() {
  CListBox* subpictures = listBox(IDC_SUBPICTURES);
  subpictures->ResetContent();
  m_engine->ListSubpix();
  addResultLines(subpictures);
  enableSubpicButtons(false);
}

void CRunKanvoDlg::refreshQueues(const List<String> (&logs)[3]) {
  CListBox* responses = listBox(IDC_RESPONSEQ);
  responses->ResetContent();
  addLines(responses, logs[0]);

  if (m_rewriteRequests) {
    CString requests;
    for (const String& request : ListItems(logs[1])) {
      requests += request.text();
      requests += "\r\n";
    }
    m_requestText = requests;
    UpdateData(FALSE);
  }
  // An Apply keeps its text through the pass it causes, and only that one.
  m_rewriteRequests = true;

  CListBox* results = listBox(IDC_RESULT);
  results->ResetContent();
  addLines(results, logs[2]);

  refreshSubpictures();
  showCurrentApplication();
}

void CRunKanvoDlg::fillApplicationBox() {
  auto* applications = static_cast<CComboBox*>(GetDlgItem(IDC_APPLICATION));
  applications->ResetContent();
  applications->AddString("none");
  if (theAdmin == nullptr) return;
  for (const Ptr<Appl>& application : ListItems(theAdmin->applications))
    applications->AddString(application->name);
}

void CRunKanvoDlg::showApplications() {
  fillApplicationBox();
  showCurrentApplication();
}

void CRunKanvoDlg::showCurrentApplication() {
  // A pass may have changed the application (myApp's "Close" selects none); the box says
  // which one is current when the pass ends. The field follows, so that the next exchange
  // from the fields does not bring the old entry back.
  if (theAdmin == nullptr) return;
  const int entry = currentApplicationPlace() + 1;
  m_applIndex = entry;
  static_cast<CComboBox*>(GetDlgItem(IDC_APPLICATION))->SetCurSel(entry);
}

void kanvo::applyRequests(KVIfc* engine, const std::vector<std::string>& requests) {
  for (const std::string& request : requests) Appl::sendRequest(String(request.c_str()), false);
  if (engine != nullptr) engine->Respond();
}

void CRunKanvoDlg::applyRequest(const char* text) {
  applyRequests(m_engine, {text});
  m_category = -1;
}

void CRunKanvoDlg::OnApply() {
  m_rewriteRequests = false;
  UpdateData(TRUE);
  // The whole text, line breaks included, is one request; it is sent as typed.
  applyRequest(m_requestText + ";");
  focusRequestText();
}

void CRunKanvoDlg::OnClear() {
  m_requestText = "";
  UpdateData(FALSE);
  focusRequestText();
}

void CRunKanvoDlg::OnSelchangeApplication() {
  UpdateData(TRUE);
  // Entry 0 is "none"; entry k is application k - 1. The selection runs a pass of its own.
  if (theAdmin != nullptr) theAdmin->selectAppl(m_applIndex - 1);
  refreshSubpictures();
}

void CRunKanvoDlg::OnSelchangeAvailable() {
  m_category = static_cast<CComboBox*>(GetDlgItem(IDC_AVAILABLE))->GetCurSel();
  CListBox* results = listBox(IDC_RESULT);
  results->ResetContent();
  switch (m_category) {
  case Catalogue::Links:
    showHelp(Catalogue::languageHelpFile, Catalogue::topicName(Catalogue::linkTopic));
    break;
  case Catalogue::LoadedImages:
    m_engine->ListImages();
    addResultLines(results);
    break;
  default: addLines(results, Catalogue::linesOf(m_category)); break;
  }
}

void CRunKanvoDlg::OnSelchangeResult() {
  UpdateData(TRUE);
  const int topic = Catalogue::topicOfLine(m_selectedResult);
  if (topic == 0) return;
  showHelp(Catalogue::languageHelpFile, Catalogue::topicName(topic));
}

void CRunKanvoDlg::OnSelchangeSubpictures() {
  UpdateData(TRUE);
  enableSubpicButtons(!m_selectedSubpic.IsEmpty());
}

void CRunKanvoDlg::OnShowSubpicture() {
  // The field holds the line of the last selection change (a double-click selects first).
  applyRequest(m_selectedSubpic + " print;");
}

void CRunKanvoDlg::OnDeleteSubpicture() {
  if (m_selectedSubpic == protectedSubpicture) return;
  applyRequest(m_selectedSubpic + " erase;");
}

void CRunKanvoDlg::OnLoadImages() {
  char names[imageBufferSize] = "*.bmp";
  CFileDialog dialog(TRUE, ".bmp", "*.bmp", imageDialogFlags, "Bitmap files (*.bmp)|*.bmp||",
                     nullptr);
  dialog.m_ofn.lpstrFile = names;
  dialog.m_ofn.nMaxFile = imageBufferSize;
  if (dialog.DoModal() != IDOK) return;

  // One file: its full path. Several: the folder first, then the bare names, which the engine
  // finds because the dialog left the chosen folder current. The folder is recognised by its
  // place, not only by lacking an extension: a folder named "my.pics" is no image either.
  auto loadIfNamed = [this](const String& name) {
    if (!(name.splitExtension(true) == "")) m_engine->LoadImageA(name);
  };
  WordCursor cursor(names, '\0');
  cursor.next();
  if (cursor.done()) return;
  const String first = cursor.current();
  cursor.next();
  if (cursor.done()) {
    loadIfNamed(first);
    return;
  }
  for (; !cursor.done(); cursor.next()) loadIfNamed(cursor.current());
}

void CRunKanvoDlg::OnHelpButton() { showHelp(managerHelpFile, String("")); }

void CRunKanvoDlg::OnCancel() {
  managerStopped();
  CDialog::OnCancel();
}

void kanvo::managerStopped() {
  clientLog << "Manager now stopped" << std::endl;
  if (theAdmin != nullptr) theAdmin->dialog = nullptr;
}
