/*
 * Keeps the pointer to the one application object that AfxGetApp returns, and supplies that
 * object's default start-up, exit, naming, icon and help behaviour. The constructor registers the
 * object and the destructor withdraws it, so AfxGetApp gives null outside that lifetime.
 */
#include "platform/framework/CWinApp.h"

#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/DialogTemplate.h"
#include "platform/framework/IconHandle.h"
#include "platform/framework/Resources.h"
#include "platform/help/HelpMgr.h"

#include <QCoreApplication>

namespace kanvo {

namespace {
CWinApp* theApplication = nullptr;
}

CWinApp* AfxGetApp() { return theApplication; }

CWinApp::CWinApp(LPCTSTR appName) : m_pszAppName(nullptr), m_pszRegistryKey(nullptr) {
  // The name is set before it is read back, so m_pszAppName shows the given name, or the current
  // one when null was passed.
  if (appName != nullptr) AfxSetAppName(appName);
  m_pszAppName = AfxGetAppName();
  // There is one application object; a second one (a test's) does not take its place.
  if (theApplication == nullptr) theApplication = this;
}

CWinApp::~CWinApp() {
  if (theApplication == this) theApplication = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

BOOL CWinApp::Enable3dControls() { return TRUE; }

void CWinApp::SetRegistryKey(LPCTSTR key) {
  m_registryKey = key != nullptr ? key : "";
  // Points into m_registryKey, so the pointer must be renewed whenever that string changes.
  m_pszRegistryKey = m_registryKey.c_str();
  // The toolkit's settings would be kept under the organisation name; nothing is written.
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::setOrganizationName(QString::fromStdString(m_registryKey));
}

HICON CWinApp::LoadIcon(UINT id) const {
  return IconHandle::of(Resources::icon(static_cast<int>(id)));
}

void CWinApp::OnHelp() {
  HelpMgr::SetFile(String(m_pszHelpFilePath), false);
  HelpMgr::Help(String(""));
}

CommandLine CWinApp::commandLine() const {
  return m_commandLine ? *m_commandLine : CommandLine::fromEnvironment();
}

const AFX_MSGMAP* CWinApp::GetThisMessageMap() {
  // An End entry alone: this class handles nothing itself, and lookup goes on to CCmdTarget's map.
  static const AFX_MSGMAP_ENTRY entries[] = {{AfxEvent::End, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
  return &map;
}

} // namespace kanvo
