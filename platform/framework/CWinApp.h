#pragma once

#include "platform/framework/CString.h"
#include "platform/framework/MessageMap.h"
#include "platform/framework/WinTypes.h"
#include "platform/services/CommandLine.h"

#include <optional>
#include <string>

namespace kanvo {

// CWinApp is the application object. Exactly one exists, made during static initialisation;
// the program's entry point (in the framework) starts the toolkit, calls InitInstance once
// static initialisation is over and, when InitInstance returns FALSE, calls ExitInstance and
// ends the program: there is no message loop of the framework's own. The entry point hands it
// the command line it read, which start-up and the engine read from here.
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

  /// The command line the entry point read, or, before it read one (a test that runs the
  /// application object itself), what the environment names now.
  [[nodiscard]] CommandLine commandLine() const;
  /// Keeps \p line as the program's command line; the entry point calls it before InitInstance.
  void setCommandLine(const CommandLine& line) { m_commandLine = line; }

  [[nodiscard]] const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }
  [[nodiscard]] static const AFX_MSGMAP* GetThisMessageMap();

  LPCTSTR m_pszAppName;
  LPCTSTR m_pszRegistryKey;
  /// The program's help file, which OnHelp opens.
  LPCTSTR m_pszHelpFilePath = "Kanvo_C.hlp";

private:
  std::string m_registryKey;
  std::optional<CommandLine> m_commandLine;
};

/// The one application object, or null.
[[nodiscard]] CWinApp* AfxGetApp();

} // namespace kanvo
