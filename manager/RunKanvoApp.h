#pragma once

#include "platform/framework/CWinApp.h"

namespace kanvo {

/// The settings key handed to the framework at start-up; the program stores nothing under it.
inline constexpr LPCTSTR settingsRegistryKey = "Kanvo";

// CRunKanvoApp is the program's application object. Its InitInstance starts the client
// manager: it loads the application modules of the command line, makes the engine object, attaches
// the application administrator to it, starts with no application selected and hands control to the
// engine's canvas loop; when the loop ends it deletes the engine and ends the program without a
// message loop of its own. The one object is defined beside the program's entry point, not in the
// library, so that test programs can make their own.
class CRunKanvoApp : public CWinApp {
public:
  /// The application object with the framework's default name.
  CRunKanvoApp();
  ~CRunKanvoApp() override;

  /// Runs the whole program; returns FALSE.
  BOOL InitInstance() override;

  DECLARE_MESSAGE_MAP()
};

} // namespace kanvo
