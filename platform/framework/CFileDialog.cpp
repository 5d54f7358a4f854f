#include "platform/framework/CFileDialog.h"

#include "platform/framework/FileDialogFolders.h"
#include "platform/framework/ScriptedUi.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace kanvo {

namespace {

// The name with the default extension added when it has none, as the framework does.
std::string withDefaultExtension(const std::string& path, const std::string& extension) {
  // With "txt" or ".txt" as the extension, "report" becomes "report.txt", while "notes.v2" stays
  // as it is because ".v2" already counts as one.
  if (extension.empty()) return path;
  const std::filesystem::path p(path);
  if (p.has_extension() || !p.has_filename()) return path;
  return path + (extension.front() == '.' ? extension : "." + extension);
}

// A function-local static is built on first use, so an observer can be set even during static
// initialisation.
CFileDialog::AnswerObserver& answerObserver() {
  static CFileDialog::AnswerObserver current;
  return current;
}

} // namespace

void CFileDialog::observeAnswers(AnswerObserver observer) {
  answerObserver() = std::move(observer);
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* /*pParentWnd*/)
    : m_bOpenFileDialog(bOpenFileDialog != FALSE),
      m_defaultExtension(lpszDefExt != nullptr ? lpszDefExt : ""),
      m_filter(lpszFilter != nullptr ? lpszFilter : "") {
  m_ofn.Flags = dwFlags;
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  if (lpszFileName != nullptr) {
    // At most 259 characters are copied into the zero-filled buffer, so the last byte stays NUL
    // and a longer name is cut.
    std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
  }
}

FileDialogSetup CFileDialog::setup() const {
  FileDialogSetup s;
  s.open = m_bOpenFileDialog;
  s.defaultExtension = m_defaultExtension;
  s.initialName = m_ofn.lpstrFile != nullptr ? m_ofn.lpstrFile : "";
  // Where the person opened or saved before; a save never lands in the state folder or in a
  // folder the user cannot write to, such as the installed data a script was opened from.
  if (s.open) {
    s.folder = FileDialogFolders::forOpening();
  } else {
    s.folder = FileDialogFolders::savingFolder(s.initialName);
    s.initialName = FileDialogFolders::savingName(s.initialName);
  }
  s.flags = m_ofn.Flags;
  s.filter = m_filter;
  return s;
}

int CFileDialog::DoModal() {
  const FileDialogSetup s = setup();
  std::vector<std::string> chosen;
  bool confirmed;
  if (ScriptedUi::active()) {
    ScriptedUi::recordFileDialog(s);
    confirmed = ScriptedUi::takeAnswer(chosen);
  } else {
    confirmed = ModalPresenter::installed()->chooseFiles(s, chosen);
  }
  if (!confirmed || chosen.empty()) {
    if (answerObserver()) answerObserver()(false, {});
    return IDCANCEL;
  }
  if (chosen.size() > 1 && (m_ofn.Flags & OFN_ALLOWMULTISELECT) == 0) chosen.resize(1);
  for (std::string& path : chosen) {
    // The buffer speaks of folders and full paths: a relative answer (a scripted one) is taken
    // in the working directory, or a multiple choice would begin with an empty folder.
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    if (!absolute.empty()) path = absolute.lexically_normal().string();
    path = withDefaultExtension(path, m_defaultExtension);
  }
  if (answerObserver()) answerObserver()(true, chosen);
  if (!fillBuffer(chosen)) return IDCANCEL;
  FileDialogFolders::chosen(s.open, chosen.front());
  if ((m_ofn.Flags & OFN_NOCHANGEDIR) == 0) {
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(chosen.front()).parent_path();
    if (!folder.empty()) std::filesystem::current_path(folder, ignored);
  }
  return IDOK;
}

bool CFileDialog::fillBuffer(const std::vector<std::string>& chosen) {
  std::string content;
  if (chosen.size() == 1) {
    content = chosen.front();
    content.push_back('\0');
  } else {
    // The folder comes from the first path alone: "/a/x.txt" and "/a/y.txt" give "/a", "x.txt",
    // "y.txt" and an empty name.
    content = std::filesystem::path(chosen.front()).parent_path().string();
    content.push_back('\0');
    for (const std::string& path : chosen) {
      content += std::filesystem::path(path).filename().string();
      content.push_back('\0');
    }
  }
  content.push_back('\0'); // the empty name that ends the sequence
  // Both closing NULs count: a single path of 258 characters just fills the default 260.
  if (m_ofn.lpstrFile == nullptr || content.size() > m_ofn.nMaxFile) return false;
  std::memcpy(m_ofn.lpstrFile, content.data(), content.size());
  return true;
}

CString CFileDialog::GetPathName() const {
  return CString(m_ofn.lpstrFile != nullptr ? m_ofn.lpstrFile : "");
}

} // namespace kanvo
