#include "manager/RunKanvoApp.h"

#include "client/ApplAdmin.h"
#include "client/KVIfc.h"
#include "manager/ApplicationModules.h"
#include "manager/ClientManagerInstall.h"
#include "platform/services/CommandLine.h"

#include <iostream>

namespace kanvo {

namespace {

// The modules stay loaded until the program ends: the application list points into them.
ApplicationModules& applicationModules() {
  static ApplicationModules modules(std::cerr);
  return modules;
}

} // namespace

BEGIN_MESSAGE_MAP(CRunKanvoApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CRunKanvoApp::CRunKanvoApp() : CWinApp(nullptr) {}

CRunKanvoApp::~CRunKanvoApp() = default;

BOOL CRunKanvoApp::InitInstance() {
  // Each run starts an empty client_log.txt, even one that a module ends while it loads.
  clientLog.begin();
  // The applications of the modules named on the command line register now, after the
  // built-in ones and before anything below reads the list of applications.
  const CommandLine& line = commandLine();
  applicationModules().start(line.applicationFolders(), line.watchFolders());
  Enable3dControls();
  SetRegistryKey(settingsRegistryKey);
  // The dialog's template, the icon and the dialog hooks must be in place before the engine
  // can ask for the dialog.
  installClientManager();

  // A build without client applications has no administrator, because only a registration
  // makes one. Start-up then makes an empty one, so that the canvas still gets its hooks and
  // the dialog works with "none" as the only choice.
  if (theAdmin == nullptr) theAdmin = new ApplAdmin;

  KVIfc* engine = new KVIfc;
  engine->Log("RunKanvo client created");
  theAdmin->attach(engine);
  engine->Log("RunKanvo main has inited Apps");
  if (theAdmin != nullptr) theAdmin->selectAppl(-1);
  // The modules that did not load are told where the canvas shows them, last, so that the
  // status bar says it.
  applicationModules().tellEngine();
  engine->DoCanvas();

  // The canvas loop is over: no hook runs any more, so the last dialog can go before the
  // engine it refers to.
  applicationModules().stop();
  releaseClientManager();
  delete engine;
  return FALSE;
}

} // namespace kanvo
