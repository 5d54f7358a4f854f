#pragma once

#include "platform/framework/CString.h"
#include "platform/framework/MessageMap.h"
#include "platform/framework/WinTypes.h"

#include <string>

namespace kanvo {

// CWinApp is the application object. Exactly one exists, made during static initialisation;
// the program's entry point (in the framework) starts the toolkit, calls InitInstance once
// static initialisation is over and, when InitInstance returns FALSE, calls ExitInstance and
// ends the program: there is no message loop of the framework's own.
class CWinApp : public CCmdTarget {
public:
  /// Registers the one application object; null \p appName takes the default name.
  explicit CWinApp(LPCTSTR appName = nullptr);
  ~CWinApp() override;

  /// Starts the program's work; FALSE ends the program afterwards.
  virtual BOOL InitInstance();
  /// Called as the program ends; returns the exit code.
  virtual int ExitInstance();

  /// The three-dimensional look of dialog controls: the toolkit's own look here.
  BOOL Enable3dControls();
  /// Names the settings key of the program (nothing is stored under it).
  void SetRegistryKey(LPCTSTR key);
  /// The icon resource \p id, or null when the resources have none.
  [[nodiscard]] HICON LoadIcon(UINT id) const;
  /// The help command: opens the contents of the program's help file.
  void OnHelp();

  [[nodiscard]] const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }
  [[nodiscard]] static const AFX_MSGMAP* GetThisMessageMap();

  LPCTSTR m_pszAppName;
  LPCTSTR m_pszRegistryKey;
  /// The program's help file, which OnHelp opens.
  LPCTSTR m_pszHelpFilePath = "Kanvo_C.hlp";

private:
  std::string m_registryKey;
};

/// The one application object, or null.
[[nodiscard]] CWinApp* AfxGetApp();

} // namespace kanvo
