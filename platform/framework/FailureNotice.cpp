#include "platform/framework/FailureNotice.h"

#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/ExitStatus.h"
#include "platform/framework/ScriptedUi.h"

namespace kanvo {

void FailureNotice::tell(const std::string& text) {
  // Asked before the box: a scripted box is closed at once, a person's is waited for.
  const bool unattended = ScriptedUi::active();
  AfxMessageBox(text.c_str(), MB_OK | MB_ICONSTOP);
  if (unattended) ExitStatus::fail(1);
}

} // namespace kanvo
