// The script application: lets the user choose a script file to open into the engine, or a
// file to save the engine's script to, and after every opening asks the engine to offer both
// actions on the keys o/O and s/S. Its one piece of state is the name the next dialog offers.

#include "apps/ApplOrder.h"
#include "apps/Statement.h"
#include "client/Appl.h"
#include "client/Script.h"
#include "core/String.h"
#include "platform/framework/CFileDialog.h"
#include "platform/framework/CString.h"

namespace kanvo {

namespace {

const char* const scriptFilter = "Kanvo script files (*.kvs)|*.kvs||";
const char* const scriptExtension = ".kvs";
// Hide the read-only box; ask before overwriting an existing file.
constexpr DWORD dialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

/// The file name the next dialog opens with; kept for the whole run.
[[gnu::init_priority(applOrder::openApp)]] CString lastScriptPath;

/// Runs the open or save dialog; on confirmation remembers the path and returns true.
bool choosePath(BOOL openForm) {
  CFileDialog dialog(openForm, scriptExtension, lastScriptPath, dialogFlags, scriptFilter, nullptr);
  if (dialog.DoModal() != IDOK) return false;
  lastScriptPath = dialog.GetPathName();
  return true;
}

void open(const String&) {
  lastScriptPath = CString("*") + scriptExtension;
  if (choosePath(TRUE)) openScript(String(lastScriptPath));
  // Sent after the file's own requests, and also when the dialog was cancelled.
  sendStatement("root +link open save");
  sendStatement("open key " + String("oO").enclosed('"', '"'));
  sendStatement("save key " + String("sS").enclosed('"', '"'));
}

void init(const String&) { open("O"); }

void save(const String&) {
  if (choosePath(FALSE)) saveScript(String(lastScriptPath));
}

[[gnu::init_priority(applOrder::openApp)]] Appl application("openApp");
[[gnu::init_priority(applOrder::openApp)]] Sub openSub("open", open);
[[gnu::init_priority(applOrder::openApp)]] Sub initSub("init", init);
[[gnu::init_priority(applOrder::openApp)]] Sub saveSub("save", save);

} // namespace

} // namespace kanvo
