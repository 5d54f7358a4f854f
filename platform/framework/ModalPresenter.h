#pragma once

#include "platform/framework/WinTypes.h"

#include <string>
#include <vector>

namespace kanvo {

/// How a file dialog was set up when it opened.
struct FileDialogSetup {
  bool open = true;             ///< the open form (false: the save form)
  std::string defaultExtension; ///< as given, for example ".kvs"
  std::string initialName;      ///< the file name the dialog opens with
  std::string folder;           ///< the folder it starts in (FileDialogFolders)
  DWORD flags = 0;              ///< the OFN_ flags
  std::string filter;           ///< "desc|pattern||" as given
};

// ModalPresenter shows the framework's modal windows, the message box and the file dialog, to
// a person. The toolkit side of the framework installs one; without one, or in scripted mode
// (ScriptedUi), the windows answer from what a test queued instead. It only shows and asks:
// filling the file dialog's buffer and the current folder are the file dialog's own work.
class ModalPresenter {
public:
  virtual ~ModalPresenter() = default;
  /// Shows a message box and returns the button that closed it.
  virtual int showMessage(const char* text, UINT type, const char* caption) = 0;
  /// Lets the person choose files; false when cancelled. Chosen paths are absolute.
  virtual bool chooseFiles(const FileDialogSetup& setup, std::vector<std::string>& chosen) = 0;

  /// Installs \p presenter (not owned); null removes it.
  static void install(ModalPresenter* presenter);
  /// The installed presenter, or null.
  [[nodiscard]] static ModalPresenter* installed();
};

} // namespace kanvo
