#pragma once

#include "platform/framework/ModalPresenter.h"

#include <string>

namespace kanvo {

// QtModalPresenter shows the framework's modal windows to a person with the toolkit: the
// message box with its icon and OK button under the application's title, and the file dialog
// in the open or save form with the converted filter, the default extension, the initial file
// name, multiple selection and the overwrite question as the flags ask. The program's entry
// point installs it; tests and the event player use scripted answers instead.
class QtModalPresenter : public ModalPresenter {
public:
  int showMessage(const char* text, UINT type, const char* caption) override;
  bool chooseFiles(const FileDialogSetup& setup, std::vector<std::string>& chosen) override;

  /// The toolkit's name filters for a filter "desc|pattern|...||": "desc (pattern)" entries
  /// joined by ";;", the patterns' ";" turned into blanks.
  [[nodiscard]] static std::string nameFilters(const std::string& filter);
};

} // namespace kanvo
