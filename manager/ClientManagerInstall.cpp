#include "manager/ClientManagerInstall.h"

#include "client/ApplAdmin.h"
#include "client/DialogSeam.h"
#include "manager/ManagerResources.h"
#include "manager/ResourceIds.h"
#include "manager/RunKanvoDlg.h"
#include "platform/services/ProgramSeam.h"

namespace kanvo {

namespace {

// The dialog made last. Only one can be open; the one before it was closed (hidden) when the
// administrator asked for a new one.
CRunKanvoDlg* lastDialog = nullptr;

CRunKanvoDlg* constructDialog(KVIfc* engine) {
  delete lastDialog;
  lastDialog = new CRunKanvoDlg(engine);
  return lastDialog;
}

void createDialog(CRunKanvoDlg* dialog) {
  dialog->Create(IDD_RUNKANVO_DIALOG);
  dialog->ShowWindow(SW_SHOW);
}

void refreshDialog(CRunKanvoDlg* dialog, const List<String> (&logs)[3]) {
  dialog->refreshQueues(logs);
}

} // namespace

void installClientManager() {
  registerManagerResources();
  dialogSeam.construct = &constructDialog;
  dialogSeam.create = &createDialog;
  dialogSeam.refreshQueues = &refreshDialog;
  // The canvas's console and script editor apply requests as the dialog's Apply does.
  programSeam().applyRequests = [](const std::vector<std::string>& requests) {
    applyRequests(theAdmin != nullptr ? theAdmin->engine : nullptr, requests);
  };
}

void releaseClientManager() {
  if (lastDialog == nullptr) return;
  if (theAdmin != nullptr && theAdmin->dialog == lastDialog) theAdmin->dialog = nullptr;
  delete lastDialog;
  lastDialog = nullptr;
}

} // namespace kanvo
