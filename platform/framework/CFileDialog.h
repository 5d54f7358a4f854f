#pragma once

#include "platform/framework/CString.h"
#include "platform/framework/ModalPresenter.h"
#include "platform/framework/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace kanvo {

class CWnd;

/// The file dialog's setting block, as the program may adjust it before DoModal.
struct OPENFILENAME {
  DWORD Flags = 0;
  LPTSTR lpstrFile = nullptr; ///< the file name buffer: the initial name in, the choice out
  DWORD nMaxFile = 0;         ///< its size in characters
};

// CFileDialog is the framework's open and save dialog. It is set up with the open-or-save
// form, a default extension, an initial file name, flags and a filter "desc|pattern||", and
// run with DoModal. On confirmation it fills the file name buffer as the framework does: one
// file as its full path; with multiple selection and several files, the folder, then the bare
// names, NUL-separated and ended by an empty name. A choice that does not fit the buffer fails
// the dialog. Unless OFN_NOCHANGEDIR is set, the chosen folder becomes the current folder.
// Who chooses is the installed ModalPresenter, or ScriptedUi's queue.
class CFileDialog {
public:
  CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr);
  virtual ~CFileDialog() = default;
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;

  /// Runs the dialog; IDOK when a choice was confirmed and fits the buffer, else IDCANCEL.
  [[nodiscard]] virtual int DoModal();
  /// The full path of the confirmed file (the first text of the buffer).
  [[nodiscard]] CString GetPathName() const;

  OPENFILENAME m_ofn;

  /// How the dialog will open, as DoModal shows it.
  [[nodiscard]] FileDialogSetup setup() const;

  /// Called with every answer a file dialog gets: confirmed or not, and the full paths chosen
  /// (the session recorder writes them down); empty stops it.
  using AnswerObserver = std::function<void(bool confirmed, const std::vector<std::string>& paths)>;
  static void observeAnswers(AnswerObserver observer);

private:
  /// Writes \p chosen into the buffer the framework's way; false when it does not fit.
  bool fillBuffer(const std::vector<std::string>& chosen);

  bool m_bOpenFileDialog;
  std::string m_defaultExtension;
  std::string m_filter;
  char m_szFileName[260] = {};
};

} // namespace kanvo
