#include "platform/framework/FailureNotice.h"

#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/ScriptedUi.h"
#include "platform/services/ExitStatus.h"

#include <cctype>

namespace kanvo {

void FailureNotice::tell(const std::string& text) {
  // Asked before the box: a scripted box is closed at once, a person's is waited for.
  const bool unattended = ScriptedUi::active();
  // A failure's text often starts a line in lower case; the box shows it as a sentence.
  std::string sentence = text;
  if (!sentence.empty())
    sentence.front() =
        static_cast<char>(std::toupper(static_cast<unsigned char>(sentence.front())));
  AfxMessageBox(sentence.c_str(), MB_OK | MB_ICONSTOP);
  if (unattended) ExitStatus::fail(1);
}

} // namespace kanvo
