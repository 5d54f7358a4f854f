/*
 * Reports messages to the user: while a script drives the program each one is recorded and
 * answered with IDOK at once, so nothing waits for a click; otherwise the installed presenter
 * shows it and returns the button.
 */
#include "platform/framework/AfxMessageBox.h"

#include "platform/framework/ModalPresenter.h"
#include "platform/framework/ScriptedUi.h"

#include <string>

namespace kanvo {

namespace {
std::string& appName() {
  static std::string name = "RunKanvo";
  return name;
}
} // namespace

LPCTSTR AfxGetAppName() { return appName().c_str(); }

void AfxSetAppName(LPCTSTR name) { appName() = name != nullptr ? name : ""; }

int AfxMessageBox(LPCTSTR text, UINT type, UINT /*helpId*/) {
  const char* shown = text != nullptr ? text : "";
  if (ScriptedUi::active()) {
    ScriptedUi::recordMessage({shown, AfxGetAppName(), type});
    return IDOK;
  }
  return ModalPresenter::installed()->showMessage(shown, type, AfxGetAppName());
}

} // namespace kanvo
